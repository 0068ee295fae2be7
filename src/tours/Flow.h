#pragma once

// A tour is a text file of steps, one a line, that plays the client as a person would. Its header states what the
// road needs from outside (the peers' arguments, a frame bound, the time-out of one wait); its steps press widgets
// named by their layout path, wait on what the screens show, and check it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tours {

enum class Op {
    Tap,
    Press,
    Drag,
    DragTo,
    Pinch,
    Wheel,
    Type,
    Key,
    WaitShown,
    WaitGone,
    WaitScreen,
    WaitSettled,
    WaitLog,
    Capture,
    ExpectShown,
    ExpectText,
    ExpectSent,
    ExpectLog,
    Answer,
    If,
    Repeat,
    While,
    WaitText,
};

struct Step {
    Op op = Op::Tap;
    std::string file;  // the flow file the line is in (an included one's own)
    int line = 0;
    std::string source;  // the line as written, trimmed
    std::string path;    // the widget, screen, text, pattern or name the step is about
    std::string path2;   // drag's target; expect text's text
    double number = 0;   // press (and drag to's held) seconds, pinch factor, wheel notches, repeat count, answer yes
                         // (1) or no (0)
    double dx = 0;
    double dy = 0;
    int main = 0;  // expect sent
    int sub = 0;
    bool gone = false;       // if gone, while gone: the body plays while the path is not shown
    std::vector<Step> body;  // if, repeat and while
};

struct FlowHeader {
    std::string peers;                // arguments of the local servers the road needs
    std::vector<std::string> client;  // the client's own options the road needs
    int frames = 6000;                // the bound of the run
    double timeout = 30;              // one wait's longest, in seconds
    std::vector<std::string> taken;   // what the peers must have logged: "ROAD: TEXT"
};

struct Flow {
    std::string name;
    std::string file;
    FlowHeader header;
    std::vector<Step> steps;
};

struct FlowError {
    std::string file;
    int line = 0;
    std::string message;

    std::string formatted() const;
};

// Gives the text of the file at a path, or nothing when it cannot be read.
using FlowSource = std::function<std::optional<std::string>(const std::string& path)>;

// Reads the flow at `file` and every flow it includes (`include NAME` is NAME.flow beside the including file).
// Nothing of a flow with an error is given: the first error, with its file and line.
std::optional<Flow> readFlow(const std::string& file, const FlowSource& source, FlowError& error);
// The same from the disk.
std::optional<Flow> readFlowFile(const std::string& file, FlowError& error);

// The tour `then` played after the steps of `first` (the way in of a road that starts at the home): its name and
// header are `then`'s, each step keeps its own file and line.
Flow after(const Flow& first, Flow then);

// The first step that needs more than one finger at once (a pinch), in the order the flow plays them, bodies
// included; null when there is none. The X server's test extension fakes one pointer only.
const Step* firstMultiFinger(const std::vector<Step>& steps);

// The step as it is logged, and named in a failure.
std::string_view opName(Op op);

}  // namespace tours
