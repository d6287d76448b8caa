// The digest a report names its client's files by, from GLib, which the
// drawing libraries map already.
#include <glib.h>

#include "pdf/pdf.h"

namespace pdf {

void sha256(const std::string& bytes, unsigned char* out) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  gsize len = 32;
  g_checksum_get_digest(sum, out, &len);
  g_checksum_free(sum);
}

}  // namespace pdf
