// The whole document, laid out twice (the first time to count its pages for
// the footers), then written beside the target and renamed over it.
#include <cairo-pdf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/fileio.h"
#include "pdf/sections.h"

namespace pdf {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

PageSize page_size(Paper paper) {
  // A4 is 210 x 297 mm; Letter 8.5 x 11 in.
  return paper == Paper::kA4 ? PageSize{595.276, 841.890} : PageSize{612, 792};
}

// The document's bytes into out; its page count, or 0 when cairo failed.
int render(const PdfInput& in, const std::vector<AgeGap>& ages, Paper paper, int total,
           std::string& out) {
  const PageSize size = page_size(paper);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &out, size.width, size.height);
  const std::string title = in.code + " plan report";
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "quillmere");
  cairo_t* cr = cairo_create(surface);
  int pages = 0;
  {
    Doc doc(cr, size, "Client " + in.code + "  \u00b7  " + in.date, total);
    plan_section(doc, in);
    doc.new_page();
    age_chart(doc, in, ages);
    sources_chart(doc, in);
    if (in.whatif || (in.grid && in.grid->error.empty())) {
      doc.new_page();
      whatif_section(doc, in);
    }
    if (!in.worksheets.empty()) {
      doc.new_page();
      worksheet_section(doc, in);
    }
    doc.finish();
    pages = doc.pages();
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) pages = 0;
  cairo_surface_destroy(surface);
  return pages;
}

// Why the document must not go in place of what path names, never followed
// through a link: "" for no file or a regular file. A device or a FIFO would
// be replaced by a file (or, written through, take the document), and a link
// may lead anywhere.
std::string not_a_file(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (S_ISLNK(st.st_mode)) return "Is a symbolic link";
  if (S_ISFIFO(st.st_mode)) return "Is a FIFO";
  if (S_ISSOCK(st.st_mode)) return "Is a socket";
  return "Is a device";
}

}  // namespace

std::string plan_pdf(const PdfInput& in, Paper paper) {
  const std::vector<AgeGap> ages =
      in.ages.empty() ? gap_by_retirement_age(in.record, in.plan) : in.ages;
  std::string bytes;
  const int pages = render(in, ages, paper, 0, bytes);
  bytes.clear();
  if (pages == 0 || render(in, ages, paper, pages, bytes) == 0) bytes.clear();
  return bytes;
}

std::string write_pdf(const std::string& bytes, const std::string& path) {
  const std::string why = not_a_file(path);
  if (!why.empty()) return "cannot write " + path + ": " + why;
  std::string tmp;
  std::FILE* f = files_io::create_temp(path.c_str(), tmp);
  if (f == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  if (!files_io::commit_temp(f, tmp, path.c_str()))
    return "cannot write " + path + ": " + std::strerror(errno);
  return "";
}

std::string write_plan_pdf(const PdfInput& in, const std::string& path, Paper paper) {
  const std::string bytes = plan_pdf(in, paper);
  if (bytes.empty()) return "cannot write " + path + ": the document could not be laid out";
  return write_pdf(bytes, path);
}

}  // namespace pdf
