// The command line: the saved plans of the client files as text, JSON and
// CSV, over the same plan engine as the interactive program.
#pragma once

// Runs the command the arguments name; returns the exit status.
int cli_main(int argc, char** argv);
