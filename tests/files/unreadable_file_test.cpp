// A client file in a place that cannot be read fails like a missing file:
// the fields keep their values and nothing is shown or asked.
#include <filesystem>

#include "files/files.h"
#include "support/fixture.h"

namespace {

class UnreadableFile : public ScratchDir {};

TEST_F(UnreadableFile, LoadsLikeAMissingFile) {
  set_field(rec.namee, "smit");
  filenam();
  w_init();
  std::filesystem::create_directory("SMIT10");  // opens, but reading fails
  std::filesystem::create_directory("SMIT11");
  set_field(rec.sal, "41000");
  set_field(rec.pension, "9000");
  m().tones.clear();  // the start-up credit tone
  const std::string screen = m().screen();
  EXPECT_FALSE(load_income());
  EXPECT_FALSE(load_funds());
  EXPECT_STREQ(rec.sal, "41000");
  EXPECT_STREQ(rec.pension, "9000");
  EXPECT_EQ(m().screen(), screen);
  EXPECT_TRUE(m().tones.empty());
}

}  // namespace
