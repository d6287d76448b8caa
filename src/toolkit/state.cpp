#include "platform/pc.h"
#include "toolkit/toolkit.h"

ToolkitSettings cfg;
ToolkitState tk;

void reset_toolkit() {
  cfg = ToolkitSettings{};
  tk = ToolkitState{};
}

// The offset rule CLR_PTR + ((r - 1) * SCRN_WID + (c - 1)) * 2 relies on a
// cell being exactly its two bytes.
static_assert(sizeof(pc::Cell) == 2);

std::uint8_t* video_bytes() { return reinterpret_cast<std::uint8_t*>(pc::machine().video); }
