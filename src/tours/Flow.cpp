/*
 * Turns the text of a tour into a tree of steps, or into one error with its place. readFlow starts
 * a Reader, whose read goes through a file line by line, sends header lines to readHeader and the
 * others to readStep, and calls itself for an include. Block steps keep their contents in their
 * own body, and a stack of open blocks tells where the next step goes. All parsing functions
 * return false once fail has filled the shared error, and their callers hand that false straight
 * up, so the first error is the one reported.
 */
#include "tours/Flow.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tours {

std::string FlowError::formatted() const { return fmt::format("{}:{}: {}", file, line, message); }

// There is no default case, so a compiler's switch warning can point at an Op added without a
// name. The views are of literals and stay valid.
std::string_view opName(Op op) {
    switch (op) {
        case Op::Tap: return "tap";
        case Op::Press: return "press";
        case Op::Drag: return "drag";
        case Op::DragTo: return "drag to";
        case Op::Pinch: return "pinch";
        case Op::Wheel: return "wheel";
        case Op::Type: return "type";
        case Op::Key: return "key";
        case Op::WaitShown: return "wait shown";
        case Op::WaitGone: return "wait gone";
        case Op::WaitScreen: return "wait screen";
        case Op::WaitSettled: return "wait settled";
        case Op::WaitLog: return "wait log";
        case Op::Capture: return "capture";
        case Op::ExpectShown: return "expect shown";
        case Op::ExpectText: return "expect text";
        case Op::ExpectSent: return "expect sent";
        case Op::ExpectLog: return "expect log";
        case Op::Answer: return "answer";
        case Op::If: return "if shown";
        case Op::Repeat: return "repeat";
        case Op::While: return "while shown";
        case Op::WaitText: return "wait text";
    }
    return "?";
}

namespace {

// The carriage return is cut at the end only, which makes files with Windows line ends read the
// same. The result is a view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next word, taken off the front.
std::string_view word(std::string_view& rest) {
    // From "  tap  Home/Ok " this returns "tap" and leaves "Home/Ok". At the end of the text it
    // returns an empty word, and because the remainder is trimmed too, an empty rest means that
    // nothing more follows. Quotes have no meaning here.
    rest = trim(rest);
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    std::string_view w = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return w;
}

// Accepts the text only if all of it is a finite number: "3x" stops before the end, and "inf"
// parses but is not finite. The output may have been written even when the result is false, so
// callers go by the result.
bool number(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Lives for one readFlow call and only refers to the source and the error, which belong to the
// caller.
struct Reader {
    const FlowSource& source;
    FlowError& error;
    std::vector<std::string> including;  // the chain of files being read, for cycles

    // Returns false so that a caller can record the error and give up in one statement.
    bool fail(const std::string& file, int line, std::string message) {
        error = {file, line, std::move(message)};
        return false;
    }

    // "tours/home.flow" with the name "login" gives "tours/login.flow"; without a slash the result
    // is just "login.flow".
    static std::string besideOf(const std::string& file, std::string_view name) {
        const std::size_t slash = file.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
        return fmt::format("{}{}.flow", dir, name);
    }

    // Reads the file's steps into `out`; the header only when `header` is given (the flow run, not an included one).
    bool read(const std::string& file, FlowHeader* header, std::vector<Step>& out, const std::string& from,
              int fromLine) {
        // Only files still being read are in the chain, so the same file may be included twice in
        // a row but not from within itself. Paths are compared as written.
        if (std::find(including.begin(), including.end(), file) != including.end())
            return fail(from, fromLine, fmt::format("include {} makes a cycle", file));
        const std::optional<std::string> text = source(file);
        if (!text) {
            // An empty `from` marks the flow the caller asked for, which has no including line to
            // blame.
            if (from.empty()) return fail(file, 0, "cannot be read");
            return fail(from, fromLine, fmt::format("include {}: cannot be read", file));
        }
        including.push_back(file);
        // The open blocks: the step list being filled, and the line that opened it.
        struct Block {
            std::vector<Step>* steps;
            int line;
            std::string source;
        };
        // The first entry is the file's own list and is never popped, so a size of 1 means that no
        // block is open.
        std::vector<Block> blocks{{&out, 0, {}}};
        bool stepsStarted = false;
        std::istringstream lines(*text);
        std::string raw;
        int line = 0;
        while (std::getline(lines, raw)) {
            ++line;
            std::string_view s = trim(raw);
            // A # starts a comment only at the head of a line; further along it belongs to the
            // step.
            if (s.empty() || s.front() == '#') continue;
            std::string_view rest = s;
            const std::string_view first = word(rest);
            if (first.size() > 1 && first.back() == ':') {
                // `end` and `include` count as steps here as well. The flag belongs to one file,
                // so an included file may open with its own header lines.
                if (stepsStarted) return fail(file, line, fmt::format("header line after the steps: {}", s));
                // In an included file header is null, and its header lines are passed over without
                // being checked.
                if (header && !readHeader(file, line, first.substr(0, first.size() - 1), rest, *header)) return false;
                continue;
            }
            stepsStarted = true;
            if (first == "end") {
                if (blocks.size() == 1) return fail(file, line, "end without if, repeat or while");
                blocks.pop_back();
                continue;
            }
            if (first == "include") {
                const std::string_view name = word(rest);
                if (name.empty() || !rest.empty()) return fail(file, line, "include takes one flow name");
                // The included steps go straight into the innermost open block, so an include also
                // works inside a repeat. The included file has its own block stack: it must close
                // what it opens and cannot close a block of this file.
                if (!read(besideOf(file, name), nullptr, *blocks.back().steps, file, line)) return false;
                continue;
            }
            Step step;
            // The origin is filled in before readStep, whose error messages take the file, line
            // and source from the step.
            step.file = file;
            step.line = line;
            step.source = std::string(s);
            if (!readStep(first, rest, step)) return false;
            std::vector<Step>& into = *blocks.back().steps;
            into.push_back(std::move(step));
            // The pointer to the new step's body stays valid because, while this block is open,
            // steps are added only to the innermost list. The list holding the step cannot grow,
            // and so cannot move it, until `end` has popped the block.
            if (into.back().op == Op::If || into.back().op == Op::Repeat || into.back().op == Op::While)
                blocks.push_back({&into.back().body, line, into.back().source});
        }
        // Names the innermost open block, the one opened last.
        if (blocks.size() > 1)
            return fail(file, blocks.back().line, fmt::format("{}: not closed by end", blocks.back().source));
        // Takes the file off the chain so that a later include of it is not mistaken for a cycle.
        // The failing returns skip this, as the whole read is then given up.
        including.pop_back();
        return true;
    }

    bool readHeader(const std::string& file, int line, std::string_view key, std::string_view value,
                    FlowHeader& header) {
        // A second peers line replaces the first, while client and taken lines add up.
        if (key == "peers") {
            header.peers = std::string(value);
        } else if (key == "client") {
            // word shortens rest each time round and leaves it trimmed, so the loop ends after the
            // last option.
            for (std::string_view rest = value; !rest.empty();) header.client.emplace_back(word(rest));
        } else if (key == "taken") {
            if (value.find(": ") == std::string_view::npos)
                return fail(file, line, "taken: needs ROAD: TEXT, as the peers log it");
            header.taken.emplace_back(value);
        } else if (key == "frames" || key == "timeout") {
            double n = 0;
            // A timeout may be a fraction, such as 2.5; frames must be whole, so 0.5 is refused
            // although it is above 0.
            if (!number(value, n) || n <= 0 || (key == "frames" && n != std::floor(n)))
                return fail(file, line, fmt::format("{}: takes a number above 0, not \"{}\"", key, value));
            if (key == "frames")
                header.frames = static_cast<int>(n);
            else
                header.timeout = n;
        } else {
            return fail(file, line, fmt::format("unknown header line {}:", key));
        }
        return true;
    }

    bool needNumber(const Step& step, std::string_view text, std::string_view what, double& out) {
        if (number(text, out)) return true;
        return fail(step.file, step.line, fmt::format("{}: {} must be a number, not \"{}\"", step.source, what, text));
    }
    bool needPath(const Step& step, std::string_view path) {
        if (!path.empty()) return true;
        return fail(step.file, step.line, fmt::format("{}: a widget path is missing", step.source));
    }
    bool noMore(const Step& step, std::string_view rest) {
        if (rest.empty()) return true;
        return fail(step.file, step.line, fmt::format("{}: \"{}\" is too much", step.source, rest));
    }

    bool readStep(std::string_view first, std::string_view rest, Step& step) {
        // Only these four steps have a second keyword. For the others rest is left alone and still
        // begins with the first operand.
        const std::string_view kind =
            first == "wait" || first == "expect" || first == "if" || first == "while" ? word(rest) : "";
        // For steps that take exactly one word. It eats from rest, so the second keyword must
        // already have been taken off.
        const auto one = [&](Op op) {
            step.op = op;
            step.path = std::string(word(rest));
            return needPath(step, step.path) && noMore(step, rest);
        };
        // For steps whose operand is the rest of the line, spaces included: "wait log scene
        // loaded" looks for "scene loaded".
        const auto line = [&](Op op, std::string_view what) {
            step.op = op;
            step.path = std::string(rest);
            if (!step.path.empty()) return true;
            return fail(step.file, step.line, fmt::format("{}: {} is missing", step.source, what));
        };
        if (first == "tap") return one(Op::Tap);
        if (first == "press" || first == "pinch" || first == "wheel") {
            step.op = first == "press" ? Op::Press : first == "pinch" ? Op::Pinch : Op::Wheel;
            step.path = std::string(word(rest));
            const std::string_view n = word(rest);
            // The path is checked first, so a bare "press" is told that the path is missing and
            // not the number.
            return needPath(step, step.path) &&
                   needNumber(step, n,
                              first == "press"   ? "seconds"
                              : first == "pinch" ? "the factor"
                                                 : "the notches",
                              step.number) &&
                   noMore(step, rest);
        }
        if (first == "drag") {
            // Two forms share the first word: "drag A 30 -40" fills dx and dy, while "drag A to B
            // after 0.5" fills path2 and holds for 0.5 seconds.
            step.path = std::string(word(rest));
            if (!needPath(step, step.path)) return false;
            const std::string_view a = word(rest);
            if (a == "to") {
                step.op = Op::DragTo;
                step.path2 = std::string(word(rest));
                if (!needPath(step, step.path2)) return false;
                // A finger that rests before it moves: a held slide, as a range is chosen.
                if (std::string_view after = rest; word(after) == "after") {
                    // The look-ahead worked on a copy. Only now is the word really taken;
                    // otherwise it stays in rest and the message about surplus text quotes it in
                    // full.
                    rest = after;
                    return needNumber(step, word(rest), "the seconds held", step.number) && noMore(step, rest);
                }
                return noMore(step, rest);
            }
            step.op = Op::Drag;
            // The && fixes the order: DY is taken from rest before noMore looks at what is left.
            return needNumber(step, a, "DX", step.dx) && needNumber(step, word(rest), "DY", step.dy) &&
                   noMore(step, rest);
        }
        if (first == "type") {
            // A text in double quotes, as expect text takes it, is typed as it stands: the spaces round it would
            // otherwise go with the line's trimming.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            // A pair of quotes with nothing between them leaves an empty text, which is refused as
            // missing.
            return line(Op::Type, "the text");
        }
        if (first == "key") return line(Op::Key, "the key");
        if (first == "capture") return one(Op::Capture);
        if (first == "answer") {
            step.op = Op::Answer;
            const std::string_view a = word(rest);
            if (a != "yes" && a != "no")
                return fail(step.file, step.line, fmt::format("{}: answer takes yes or no", step.source));
            step.number = a == "yes" ? 1 : 0;
            return noMore(step, rest);
        }
        if (first == "repeat") {
            step.op = Op::Repeat;
            if (!needNumber(step, word(rest), "the count", step.number) || !noMore(step, rest)) return false;
            // Zero is refused too, so a repeat body is meant to play at least once.
            if (step.number < 1 || step.number != std::floor(step.number))
                return fail(step.file, step.line,
                            fmt::format("{}: the count must be a whole number from 1", step.source));
            return true;
        }
        if (first == "if" && kind == "shown") return one(Op::If);
        if (first == "if" && kind == "gone") {
            step.gone = true;
            return one(Op::If);
        }
        // Steps played again as long as something shows (the pages of a screen tapped through until it closes);
        // the flow's frame bound ends one that never stops.
        if (first == "while" && kind == "shown") return one(Op::While);
        // ... or as long as something does not show yet (the rounds of a series played until its closing box).
        if (first == "while" && kind == "gone") {
            step.gone = true;
            return one(Op::While);
        }
        // A kind not matched here falls through: "text" is read by the next block, and an unknown
        // one reaches the error at the end.
        if (first == "wait") {
            if (kind == "shown") return one(Op::WaitShown);
            if (kind == "gone") return one(Op::WaitGone);
            if (kind == "screen") return one(Op::WaitScreen);
            if (kind == "settled") {
                step.op = Op::WaitSettled;
                return noMore(step, rest);
            }
            if (kind == "log") return line(Op::WaitLog, "the pattern");
        }
        // Of the wait steps only "wait text" enters here, so the shown, log and sent cases below
        // belong to expect alone.
        if (first == "expect" || (first == "wait" && kind == "text")) {
            if (kind == "shown") return one(Op::ExpectShown);
            if (kind == "log") return line(Op::ExpectLog, "the pattern");
            if (kind == "text") {
                step.op = first == "wait" ? Op::WaitText : Op::ExpectText;
                step.path = std::string(word(rest));
                if (!needPath(step, step.path)) return false;
                // The length test keeps a single quote mark from counting as both the opening and
                // the closing one. An empty pair is allowed and stands for an empty text.
                if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                    return fail(step.file, step.line, fmt::format("{}: the text goes in double quotes", step.source));
                // Only the outer quotes go: Home/Gold "1 200" gives the path Home/Gold and the
                // text 1 200.
                step.path2 = std::string(rest.substr(1, rest.size() - 2));
                return true;
            }
            if (kind == "sent") {
                step.op = Op::ExpectSent;
                // The pair is one word, so "5,12" gives MAIN 5 and SUB 12, but "5, 12" ends at the
                // space and fails with an empty SUB.
                const std::string_view pair = word(rest);
                const std::size_t comma = pair.find(',');
                double m = 0;
                double s = 0;
                // needNumber has already recorded its own error, so only the missing comma needs a
                // message here.
                if (comma == std::string_view::npos || !needNumber(step, pair.substr(0, comma), "MAIN", m) ||
                    !needNumber(step, pair.substr(comma + 1), "SUB", s))
                    return comma == std::string_view::npos
                               ? fail(step.file, step.line, fmt::format("{}: expect sent takes MAIN,SUB", step.source))
                               : false;
                step.main = static_cast<int>(m);
                step.sub = static_cast<int>(s);
                return noMore(step, rest);
            }
        }
        // A second keyword is named along with the first, as in "wait foo".
        const std::string name = kind.empty() ? std::string(first) : fmt::format("{} {}", first, kind);
        return fail(step.file, step.line, fmt::format("unknown step \"{}\"", name));
    }
};

std::string nameOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // The suffix is five characters long: "tours/home.flow" becomes "home".
    if (name.ends_with(".flow")) name.resize(name.size() - 5);
    return name;
}

}  // namespace

std::optional<Flow> readFlow(const std::string& file, const FlowSource& source, FlowError& error) {
    Flow flow;
    flow.name = nameOf(file);
    flow.file = file;
    Reader reader{source, error, {}};
    // On failure the half-filled flow is dropped and error tells why; on success error is left
    // untouched.
    if (!reader.read(file, &flow.header, flow.steps, "", 0)) return std::nullopt;
    return flow;
}

// Goes depth first, testing a step before its body, which gives the order of the text. The pointer
// leads into the caller's list and holds only as long as that list is not changed.
const Step* firstMultiFinger(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.op == Op::Pinch) return &step;
        if (const Step* inner = firstMultiFinger(step.body)) return inner;
    }
    return nullptr;
}

Flow after(const Flow& first, Flow then) {
    // `then` is the function's own copy, so the caller's flows stay as they were, even if both
    // arguments are the same flow.
    then.steps.insert(then.steps.begin(), first.steps.begin(), first.steps.end());
    return then;
}

std::optional<Flow> readFlowFile(const std::string& file, FlowError& error) {
    return readFlow(
        file,
        [](const std::string& path) -> std::optional<std::string> {
            // Read as raw bytes; trim deals with carriage returns. A file that opens but is empty
            // gives an empty text, hence a flow without steps and not an error.
            std::ifstream in(path, std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        },
        error);
}

}  // namespace tours
