#ifndef DATAPAIRS_PLATFORM_PAUSE_H_
#define DATAPAIRS_PLATFORM_PAUSE_H_

// Holds the console until the user presses a key, as the command processor's
// "pause" does, so that a console window opened for the program stays readable.
// Works on the process's standard input and output; returns at once when
// standard input has already ended.
void pause_console();

#endif  // DATAPAIRS_PLATFORM_PAUSE_H_
