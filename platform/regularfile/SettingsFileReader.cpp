/*
 * Splits settings text into blank-separated words and reads them as keys, expected words, 32-bit
 * integers, 0 or 1 flags, or positions that may be the word None. Text comes either from an opened
 * file, read one block at a time into block_ with stdio's own buffering turned off, or from a
 * string view that next_ and end_ walk directly. Peek is the one place where a file is refilled,
 * and each reader method first skips blanks through it. When the text runs out, Peek gives kEnd,
 * which ends every loop.
 */
#include "platform/SettingsFileReader.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace plat {
namespace {

// White space as the C locale has it.
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

} // namespace

SettingsFileReader::SettingsFileReader(UniqueFile file) : file_(std::move(file))
{
    // The block below is the only buffer: each refill is one read of the file.
    if (file_)
        std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

// Text mode: file_ stays empty, so once next_ reaches end_ Peek reports kEnd instead of refilling,
// and the viewed text must outlive the reader.
SettingsFileReader::SettingsFileReader(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

int SettingsFileReader::Peek()
{
    if (next_ == end_) {
        // A read error ends the words as the end of the file does.
        const std::size_t got = file_ ? std::fread(block_, 1, sizeof block_, file_.get()) : 0;
        if (got == 0)
            return kEnd;
        next_ = block_;
        end_ = block_ + got;
    }
    // Going through unsigned char keeps bytes above 127 from coming back negative, as a plain char
    // could.
    return static_cast<unsigned char>(*next_);
}

void SettingsFileReader::SkipBlanks()
{
    while (IsBlank(Peek()))
        Take();
}

bool SettingsFileReader::SkipKey()
{
    SkipBlanks();
    if (Peek() == kEnd)
        return false;
    for (int c = Peek(); c != kEnd && !IsBlank(c); c = Peek())
        Take();
    return true;
}

bool SettingsFileReader::NextWordIs(std::string_view expected)
{
    SkipBlanks();
    if (Peek() == kEnd)
        return false;
    std::size_t length = 0;
    bool same = true;
    for (int c = Peek(); c != kEnd && !IsBlank(c); c = Peek(), ++length) {
        // A word that is longer, or differs at any place, is still read to its end, so the next
        // call starts at the following word; "Nones" against "None" fails on its length of 5.
        same = same && length < expected.size() && expected[length] == static_cast<char>(c);
        Take();
    }
    return same && length == expected.size();
}

bool SettingsFileReader::ReadInteger(std::int32_t& value)
{
    SkipBlanks();
    bool negative = false;
    if (Peek() == '-' || Peek() == '+') {
        negative = Peek() == '-';
        Take();
    }
    // A negative number may go one further: the limit is 2147483647, or 2147483648 after '-', so
    // "-2147483648" reads and "2147483648" fails.
    const std::int64_t largest = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    bool fits = true;
    // A number too large to fit is still taken to its last digit.
    for (int c = Peek(); IsDigit(c); c = Peek()) {
        anyDigit = true;
        if (fits) {
            magnitude = magnitude * 10 + (c - '0');
            fits = magnitude <= largest;
        }
        Take();
    }
    if (!anyDigit || !fits)
        return false;
    // Negating in 64 bits before narrowing lets -2147483648 come out whole.
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool SettingsFileReader::ReadFlag(std::uint8_t& flag)
{
    std::int32_t value = 0;
    if (!ReadInteger(value) || (value != 0 && value != 1))
        return false;
    flag = static_cast<std::uint8_t>(value);
    return true;
}

SettingsFileReader::Position SettingsFileReader::ReadPosition(std::int32_t& value)
{
    if (ReadInteger(value))
        return Position::Number;
    // A failed ReadInteger on "None" has taken only the blanks before it, so the word is still
    // there to match.
    return NextWordIs("None") ? Position::None : Position::Unreadable;
}

} // namespace plat
