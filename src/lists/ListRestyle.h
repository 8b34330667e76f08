#pragma once

class TLightSource;

// The deferred pass after a list of the main window was filled: the main window's Timer2 runs it 200 ms
// later with the list's code as its tag.
//   0 messages, 1 fatigue test (which also loses its background), 2 report history, 3 my gifts,
//   4 ranking friends, 5 team ranking, 6 points records, 7 promotion detail, 8 help; 9 opens the
//   my-gifts page. Any other code does nothing.
// Each list belongs to its page, which runs the pass over it (ListView::restyle).
void restyleList(TLightSource& main, int code);
