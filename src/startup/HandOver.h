#pragma once

#include <memory>

class Form1;
class QMainWindow;
struct ProgramState;
struct Services;

// What the splash window's timer does once the splash is gone: loads the main window
// (locates the media, sizes and places the window), selects the first parent company,
// shows the window and puts the first company picture into both picture boxes.
// False when the program ended on the way.
bool HandOver(Form1& f, ProgramState& g, Services& s);

// Makes the main window (not yet loaded) into `owner`, which keeps it for the rest of the
// run, and returns it.
Form1* MakeForm1(ProgramState& g, Services& s, std::unique_ptr<QMainWindow>& owner);
