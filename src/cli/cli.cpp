#include "cli/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "calc/items.h"
#include "cli/command.h"
#include "cli/output.h"

// The commands, in the order the help lists them.
AddCommand add_report, add_whatif, add_batch, add_solve, add_grid, add_explain, add_pdf;
namespace {
AddCommand* const kCommands[] = {add_report, add_whatif, add_batch, add_solve,
                                 add_grid,   add_explain, add_pdf};

constexpr char kUsage[] = "quillmere [-C DIR] COMMAND [ARGS] | --help | --version";

void print_error(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "quillmere: %s\n", text.c_str());
}

// The usage line of the command that was being parsed, else the program's.
std::string usage_of(const CLI::App& app, const Context& ctx) {
  for (const CLI::App* sub : app.get_subcommands()) {
    for (const auto& [cmd, usage] : ctx.usages) {
      if (cmd == sub) return usage;
    }
  }
  return kUsage;
}

std::string command_names(const CLI::App& app) {
  std::string names;
  for (const CLI::App* sub : app.get_subcommands({})) {
    names += (names.empty() ? "" : ", ") + sub->get_name();
  }
  return names;
}

// What is wrong before the command: an option the program does not have, a
// word that names no command, or no command at all. CLI11 would say only
// that a command is missing. Empty when the command line gets that far.
std::string before_command(const CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "--version") return {};
    if (arg == "-C") {
      ++i;
    } else if (arg.rfind("-C", 0) == 0) {
      continue;  // -CDIR
    } else if (!arg.empty() && arg[0] == '-') {
      return "'" + arg + "' is not an option before a command";
    } else {
      for (const CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_name() == arg) return {};
      }
      return "'" + arg + "' is not a command (" + command_names(app) + ")";
    }
  }
  return "no command given (" + command_names(app) + ")";
}

// Help and the version, written as a command's output is: a write that fails
// is an error like any other.
int answer(const CLI::App& app, const CLI::Error& e) {
  std::ostringstream text;
  const int status = app.exit(e, text);
  try {
    write_output(text.str());
  } catch (const CliError& err) {
    print_error(err.what());
    return err.status;
  }
  return status;
}

// A closed standard input, output or error is held by a descriptor that
// takes no writes, so that no file the command opens gets its number (and
// the output). In order: open takes the lowest number free.
void hold_closed_standard_files() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDONLY);
  }
}

}  // namespace

CLI::App* add_command(CLI::App& app, Context& ctx, const std::string& name,
                      const std::string& description, const std::string& usage,
                      std::function<int()> action) {
  CLI::App* cmd = app.add_subcommand(name, description);
  ctx.usages.emplace_back(cmd, "quillmere " + usage);
  cmd->callback([&ctx, action] { ctx.status = action(); });
  return cmd;
}

CLI::Option* add_code_argument(CLI::App& cmd, std::string& code) {
  const CLI::Validator code_rule(
      [](std::string& text) -> std::string {
        if (text.empty()) return "a client file code is one to four characters, not empty";
        if (text.find('/') != std::string::npos) {
          return "'" + text + "' holds a '/': a client file code names no folder";
        }
        if (text.size() > 4) return "'" + text + "' is longer than four characters";
        return {};
      },
      "", "client file code");
  return cmd.add_option("CODE", code, "The client file code, as typed on the title screen")
      ->required()
      ->check(code_rule);
}

CLI::Option* add_item_option(CLI::App& cmd, const std::string& name, std::string& word,
                             const std::string& description) {
  const CLI::Validator item_rule(
      [](std::string& text) -> std::string {
        if (find_item(text)) return {};
        return "unknown item \"" + text + "\" (" + item_words() + ")";
      },
      "", "what-if item");
  return cmd.add_option(name, word, description + ": " + item_words())
      ->type_name("WORD")
      ->check(item_rule);
}

CLI::Option* add_format_option(CLI::App& cmd, std::string& format,
                               const std::vector<std::string>& names) {
  format = names.front();
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : "|") + n;
  return cmd.add_option("--format", format, "Output format (" + list + "), default " + format)
      ->type_name("FORMAT")
      ->check(CLI::IsMember(names));
}

int cli_main(int argc, char** argv, const CliHost& host) {
  hold_closed_standard_files();
  Context ctx;
  ctx.host = host;
  CLI::App app{"Quillmere Planner: the saved plans of the client files, read without the forms",
               "quillmere"};
  app.set_version_flag("--version", "quillmere " QP_VERSION);
  app.add_option("-C", ctx.folder, "Read the client files of DIR (default: the current folder)")
      ->type_name("DIR");
  app.require_subcommand(1);
  app.fallthrough();  // -C after the command too
  app.footer(
      "Exit status: 0 done; 1 done, but some clients failed, no value closes the GAP, the "
      "output cannot be written, or the PDF report was not written or printed; 2 usage error; 3 the client's files are missing "
      "or cannot be read.\nNo client file is ever written: safe beside a running program.");
  for (AddCommand* add : kCommands) add(app, ctx);

  const std::string wrong = before_command(app, argc, argv);
  if (!wrong.empty()) {
    print_error(wrong);
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return answer(app, e);
  } catch (const CLI::ParseError& e) {
    print_error(e.what());
    std::fprintf(stderr, "usage: %s\n", usage_of(app, ctx).c_str());
    return kExitUsage;
  } catch (const CliError& e) {
    print_error(e.what());
    return e.status;
  }
  return ctx.status;
}
