#pragma once

class TLightSource;

// The deferred pass after a list of the main window was filled: the main window's Timer2 runs it 200 ms
// later with the list's code as its tag.
//   0 messages, 1 fatigue test, 2 report history, 3 my gifts, 4 ranking friends, 5 team ranking,
//   6 points records, 7 promotion detail, 8 help; 9 opens the my-gifts page.
// The list views and their templates come with their pages; a code whose list does not exist yet does
// nothing.
void restyleList(TLightSource& main, int code);
