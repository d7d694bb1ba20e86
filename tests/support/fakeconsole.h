#pragma once
// A scripted key source and a screen sink: what the program writes is kept as
// UTF-8, with a form feed for each clearscreen.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seams.h"
#include "text/utf8.h"

// Thrown when the program wants a key the script does not hold.
struct endofkeys : std::runtime_error {
    endofkeys() : std::runtime_error("the program asked for more keys than the script holds") {}
};

class fakeconsole {
public:
    std::string transcript;   // everything written; '\f' marks a clearscreen
    std::deque<keyevent> keys;
    int clears = 0;
    int keysread = 0;

    // Each character of the UTF-8 text is one key; "\r" is Enter.
    fakeconsole& type(std::string_view utf8)
    {
        std::size_t i = 0;
        while (i < utf8.size()) {
            keyevent k;
            k.ch = nextutf8(utf8, i);
            keys.push_back(k);
        }
        return *this;
    }

    // A typed line: its characters, then Enter.
    fakeconsole& line(std::string_view utf8) { return type(utf8).type("\r"); }

    // A key without a character.
    fakeconsole& scan(std::uint8_t code)
    {
        keyevent k;
        k.scan = code;
        keys.push_back(k);
        return *this;
    }

    // The text written since the last clearscreen.
    std::string screen() const
    {
        auto at = transcript.rfind('\f');
        return at == std::string::npos ? transcript : transcript.substr(at + 1);
    }

    // The texts written after each clearscreen, one a screen, without the mark;
    // what came before the first one is no screen.
    std::vector<std::string> screens() const
    {
        std::vector<std::string> out;
        std::size_t at = transcript.find('\f');
        while (at != std::string::npos) {
            std::size_t next = transcript.find('\f', at + 1);
            out.push_back(transcript.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        return out;
    }

    // The lines written since the last clearscreen; the last one is the text
    // after the last line end (empty when the screen ends with one).
    std::vector<std::string> lines() const { return split(screen()); }

    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == '\n')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }

    // Number of screen cells of a UTF-8 text.
    static std::size_t cells(std::string_view utf8)
    {
        std::size_t n = 0, i = 0;
        while (i < utf8.size()) {
            nextutf8(utf8, i);
            ++n;
        }
        return n;
    }

    consoleseam seam()
    {
        consoleseam c;
        c.write = [this](std::string_view s) { transcript += s; };
        c.erase = [this] {
            // Remove the last character, all its UTF-8 bytes.
            while (!transcript.empty() && (static_cast<unsigned char>(transcript.back()) & 0xC0) == 0x80)
                transcript.pop_back();
            if (!transcript.empty()) transcript.pop_back();
        };
        c.clear = [this] {
            transcript += '\f';
            ++clears;
        };
        c.readkey = [this] {
            if (keys.empty()) throw endofkeys();
            keyevent k = keys.front();
            keys.pop_front();
            ++keysread;
            return k;
        };
        return c;
    }
};
