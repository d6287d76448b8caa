// The titles of a session's print jobs. A job is named after the printouts
// whose bytes it holds ("SMIT retirement assumptions, needs and funds
// report"), and a title that would repeat an earlier one of the session gets
// a count ("... (2)"): queues that file jobs by title then keep them all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pc {

class JobTitles {
 public:
  // The printout whose bytes follow. It joins the job with its first byte,
  // so a printout that never sends anything names no job.
  void begin_document(const std::string& label, const std::string& what);
  // A byte of the current job has been sent.
  void sent();
  // Whether the current job holds any byte yet.
  bool job_empty() const { return !bytes_; }
  // Ends the current job and gives its title, unique in the session.
  std::string end_job();

 private:
  struct Document {
    std::string label;
    std::string what;
  };
  std::optional<Document> next_;
  std::vector<Document> job_;
  bool bytes_ = false;
  std::map<std::string, int> used_;
};

}  // namespace pc
