#include "platform/job_titles.h"

#include <utility>

namespace pc {

void JobTitles::begin_document(const std::string& label, const std::string& what) {
  next_ = Document{label, what};
}

void JobTitles::sent() {
  bytes_ = true;
  if (next_) {
    job_.push_back(std::move(*next_));
    next_.reset();
  }
}

std::string JobTitles::end_job() {
  // The label is written once for a run of printouts that share it.
  std::string title;
  const std::string* label = nullptr;
  for (const Document& d : job_) {
    if (!title.empty()) title += ", ";
    if (!d.label.empty() && (label == nullptr || *label != d.label)) title += d.label + " ";
    title += d.what;
    label = &d.label;
  }
  if (title.empty()) title = "Quillmere Planner";  // bytes no printout named
  job_.clear();
  bytes_ = false;
  const int n = ++used_[title];
  return n == 1 ? title : title + " (" + std::to_string(n) + ")";
}

}  // namespace pc
