/*
 * Plays scripted printing sessions through pc::JobTitles and checks the title each ended job gets.
 * The steps of a case run in order on one object, so a pending name and the count of repeated
 * titles carry over from job to job, while a new object for each case keeps the cases apart. A
 * printout enters a title only once a byte follows its naming, and ending the job both returns the
 * title and empties the job.
 */
#include "platform/job_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a session: a printout named, a byte sent, or a job ended with
// the title it must get.
struct Step {
  // Selects the call a step makes, and with it what text means: input for kDocument, the expected
  // result for kEnd.
  enum Kind { kDocument, kByte, kEnd } kind;
  const char* label = "";
  const char* text = "";  // the printout's name, or the title expected
};

Step doc(const char* label, const char* what) { return {Step::kDocument, label, what}; }
Step byte() { return {Step::kByte}; }
Step end(const char* title) { return {Step::kEnd, "", title}; }

TEST(JobTitles, NamedAfterThePrintoutsTheJobHolds) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the repeated-title case the job "SMIT what-if 1" comes between the second and third "SMIT
  // screen print", yet the third still gets (3): other titles do not restart a count.
  const Case cases[] = {
      {"one printout", {doc("SMIT", "screen print"), byte(), end("SMIT screen print")}},
      {"the label once for printouts that share it",
       {doc("SMIT", "retirement assumptions"), byte(), doc("SMIT", "needs and funds report"),
        byte(), byte(), end("SMIT retirement assumptions, needs and funds report")}},
      {"no label before a client is known",
       {doc("", "screen print"), byte(), end("screen print"), doc("SMIT", "screen print"), byte(),
        end("SMIT screen print")}},
      {"a label that changes within the job is written again",
       {doc("", "screen print"), byte(), doc("SMIT", "income and tax form"), byte(),
        end("screen print, SMIT income and tax form")}},
      {"a printout that sends nothing names no job",
       {doc("SMIT", "income and tax form"), doc("SMIT", "retirement fund data"), byte(),
        end("SMIT retirement fund data")}},
      {"a printout named before the job ended belongs to the next",
       {doc("SMIT", "what-if 1"), byte(), doc("SMIT", "what-if 2"), end("SMIT what-if 1"), byte(),
        end("SMIT what-if 2")}},
      {"bytes no printout named", {byte(), end("Quillmere Planner")}},
      {"a repeated title is counted",
       {doc("SMIT", "screen print"), byte(), end("SMIT screen print"), doc("SMIT", "screen print"),
        byte(), end("SMIT screen print (2)"), doc("SMIT", "what-if 1"), byte(),
        end("SMIT what-if 1"), doc("SMIT", "screen print"), byte(),
        end("SMIT screen print (3)")}},
      {"the count goes by the whole title",
       {doc("SMIT", "what-if input 1"), byte(), doc("SMIT", "what-if 1"), byte(),
        end("SMIT what-if input 1, what-if 1"), doc("SMIT", "what-if 1"), byte(),
        end("SMIT what-if 1"), doc("JONE", "what-if 1"), byte(), end("JONE what-if 1")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::JobTitles titles;
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::kDocument: titles.begin_document(s.label, s.text); break;
        case Step::kByte:
          titles.sent();
          // One byte is enough to make the job count as non-empty, even when no printout was named
          // before it.
          EXPECT_FALSE(titles.job_empty());
          break;
        case Step::kEnd:
          // end_job changes state as well as returning the title, so it is called once per step
          // and the emptiness is checked after it.
          EXPECT_EQ(titles.end_job(), s.text);
          EXPECT_TRUE(titles.job_empty());
          break;
      }
    }
  }
}

TEST(JobTitles, AJobStartsEmpty) {
  pc::JobTitles titles;
  EXPECT_TRUE(titles.job_empty());
  titles.begin_document("SMIT", "screen print");
  EXPECT_TRUE(titles.job_empty());  // named, but nothing sent yet
}

}  // namespace
