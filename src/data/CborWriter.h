#pragma once
// Appends CBOR values (RFC 8949) to a byte string, each in the shortest form its value allows: heads
// and lengths in the fewest bytes, a float in four bytes when that holds it exactly, NaN and the
// infinities in two. That is the form the player file has always been written in, so a record encoded
// here gives the same bytes as one encoded from a JSON tree by the JSON library.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

class CborWriter {
public:
    explicit CborWriter(std::string& out) : _out(out) {}

    CborWriter& Map(std::size_t entries) { return Head(MAP, entries); }
    CborWriter& Array(std::size_t items) { return Head(ARRAY, items); }

    CborWriter& Text(std::string_view text) {
        Head(TEXT, text.size());
        _out.append(text);
        return *this;
    }

    CborWriter& Integer(std::int64_t value) {
        // A negative n is stored as -1 - n under its own major type.
        if (value >= 0) return Head(UNSIGNED, static_cast<std::uint64_t>(value));
        return Head(NEGATIVE, static_cast<std::uint64_t>(-1 - value));
    }

    CborWriter& Bool(bool value) {
        _out.push_back(static_cast<char>(value ? 0xF5 : 0xF4));
        return *this;
    }

    CborWriter& Float(double value) {
        if (std::isnan(value)) return Bytes({0xF9, 0x7E, 0x00});
        if (std::isinf(value)) return Bytes({0xF9, static_cast<std::uint8_t>(value > 0 ? 0x7C : 0xFC), 0x00});
        const auto single = static_cast<float>(value);
        if (std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()) &&
            static_cast<double>(single) == value) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &single, sizeof bits);
            _out.push_back(static_cast<char>(0xFA));
            return BigEndian(bits, sizeof bits);
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        _out.push_back(static_cast<char>(0xFB));
        return BigEndian(bits, sizeof bits);
    }

private:
    static constexpr std::uint8_t UNSIGNED = 0x00, NEGATIVE = 0x20, TEXT = 0x60, ARRAY = 0x80, MAP = 0xA0;

    // A major type with its argument: below 24 in the first byte itself, else in 1, 2, 4 or 8 bytes.
    CborWriter& Head(std::uint8_t major, std::uint64_t argument) {
        if (argument < 24) {
            _out.push_back(static_cast<char>(major | argument));
            return *this;
        }
        std::size_t width = 8;
        std::uint8_t code = 27;
        if (argument <= 0xFF) width = 1, code = 24;
        else if (argument <= 0xFFFF) width = 2, code = 25;
        else if (argument <= 0xFFFFFFFF) width = 4, code = 26;
        _out.push_back(static_cast<char>(major | code));
        return BigEndian(argument, width);
    }

    CborWriter& BigEndian(std::uint64_t value, std::size_t width) {
        for (std::size_t i = width; i-- > 0;) _out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }

    CborWriter& Bytes(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) _out.push_back(static_cast<char>(b));
        return *this;
    }

    std::string& _out;
};
