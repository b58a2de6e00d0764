#ifndef DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_
#define DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_

// What the program writes, as the tests expect it, written out here once and
// independently of the program's own code.

#include <string>

inline const std::string prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";
inline const std::string exists = "Data exists!!\n";
inline const std::string does_not_exist = "Data does not exist!!\n";
inline const std::string success = "Success\n";
inline const std::string separator = "===============\n";
// What the pause writes before it waits for a key.
inline const std::string pause_prompt = "Press any key to continue . . . ";
// How the pause's text begins on every platform, the command processor's own
// on Windows included.
inline const std::string pause_begins = "Press any key to continue";

// What standard error says of a token of the answers that is no number, and
// whose line is skipped: `reason` names the token ("\"q\" is not an integer").
inline std::string skipped_line(const std::string& reason) {
  return "datapairs: standard input: " + reason + "; the line is skipped\n";
}

// What standard error says of a command line not understood, for `reason`.
inline std::string usage_line(const std::string& reason) {
  return "datapairs: " + reason + " (datapairs --help shows the usage)\n";
}

// Both listings of the file 3 5 7 5, with the separator between them.
inline const std::string listings_3575 =
    "0(0):5\n1(1):7\n2(2):5\n===============\n0(1):7\n1(0):5\n2(2):5\n";

#endif  // DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_
