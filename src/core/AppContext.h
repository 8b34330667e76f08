#pragma once

#include "core/ProgramSettings.h"

#include <QString>

struct AppState;
class SettingsStore;
class Clock;
class Pointer;
class UserActivity;
class ScreenInfo;
class Shell;
class DataProtector;
class Windows;
class Service;
class HidBackend;
class WaitLoop;
class HttpClient;
class CodeSignature;

// What a window needs from the rest of the program, handed to it by reference. The composition root
// (main.cpp) fills it with the real platform; a test fills it with fakes.
struct AppContext {
    AppState& state;
    SettingsStore& settings;
    Clock& clock;
    Pointer& pointer;
    UserActivity& activity;         // whether the user is at the desk
    ScreenInfo& screen;
    Shell& shell;
    DataProtector& protector;
    Windows& windows;
    HidBackend& hid;                // the box: the real HID transport or the simulator
    WaitLoop& waits;                // how the user-interface thread waits for requests and pauses
    ProgramSettings program;
    QString programPath;            // the running program file
    Service* service = nullptr;     // the web service client
    HttpClient* http = nullptr;     // the self-update's downloads
    CodeSignature* codeSignature = nullptr;   // what a downloaded installer must pass to be run
};
