#ifndef DATAPAIRS_PLATFORM_COMMAND_LINE_H_
#define DATAPAIRS_PLATFORM_COMMAND_LINE_H_

// The switch that asks a program for help in the platform's own convention
// ("/?" on Windows), or nullptr where "--help" is the only one.
extern const char* const platform_help_switch;

#endif  // DATAPAIRS_PLATFORM_COMMAND_LINE_H_
