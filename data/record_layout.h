#pragma once
// Record layouts as tables: where each field sits, how wide it is and how it is scaled. One
// table per record kind serves both directions, so decoding and encoding cannot disagree, and
// the record size follows from the table and is checked against the file's at compile time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/codec.h"
#include "data/value_block.h"

struct TextAt {
    std::size_t offset = 0;
    std::size_t width = 0;
};

// TEAM.DAT and PLAYERS.DAT: texts 1..textCount, then values 1..valueCount as 16-bit integers
// times their scale.
template <std::size_t textCount, std::size_t valueCount>
struct ArrayRecordLayout {
    std::string_view fileName;
    std::string_view valuesName;                     // names the field in an overflow report
    std::array<TextAt, textCount + 1> texts;         // 1..textCount
    std::size_t valuesAt = 0;
    std::array<int, valueCount + 1> scales;          // 1..valueCount
    std::array<float, valueCount + 1> floatScales;   // the same as reals, taken by both directions

    constexpr std::size_t ValueOffset(int index) const { return valuesAt + 2 * static_cast<std::size_t>(index - 1); }
    constexpr std::size_t Size() const { return valuesAt + 2 * valueCount; }
    // The texts lie end to end from byte 0 up to the values.
    constexpr bool Packed() const {
        std::size_t at = 0;
        for (std::size_t t = 1; t <= textCount; ++t) {
            if (texts[t].offset != at) return false;
            at += texts[t].width;
        }
        return at == valuesAt;
    }
};

// The values alone; values[0] is 0.
template <std::size_t textCount, std::size_t valueCount>
void DecodeValues(const ArrayRecordLayout<textCount, valueCount>& layout, std::span<const std::uint8_t> bytes,
                  std::array<float, valueCount + 1>& values) {
    values[0] = 0.0f;
    StoredToReals(bytes.subspan(layout.valuesAt, 2 * valueCount).data(), layout.floatScales.data() + 1, valueCount,
                  values.data() + 1);
}

// Into existing texts, which keep their storage; texts[0] is emptied.
template <std::size_t textCount, std::size_t valueCount>
void DecodeArrays(const ArrayRecordLayout<textCount, valueCount>& layout, std::span<const std::uint8_t> bytes,
                  std::array<std::string, textCount + 1>& texts, std::array<float, valueCount + 1>& values) {
    texts[0].clear();
    for (std::size_t t = 1; t <= textCount; ++t) GetTextInto(bytes, layout.texts[t].offset, layout.texts[t].width, texts[t]);
    DecodeValues(layout, bytes, values);
}

// A value that does not fit its stored integer ends the program with an overflow report.
template <std::size_t textCount, std::size_t valueCount>
void EncodeArrays(const ArrayRecordLayout<textCount, valueCount>& layout, const std::array<std::string, textCount + 1>& texts,
                  const std::array<float, valueCount + 1>& values, std::span<std::uint8_t> bytes) {
    for (std::size_t t = 1; t <= textCount; ++t) PutText(bytes, layout.texts[t].offset, layout.texts[t].width, texts[t]);
    std::uint8_t* stored = bytes.subspan(layout.valuesAt, 2 * valueCount).data();
    for (std::size_t from = 0; from < valueCount;) {
        const std::size_t bad = from + RealsToStored(values.data() + 1 + from, layout.floatScales.data() + 1 + from,
                                                     valueCount - from, stored + 2 * from);
        if (bad == valueCount) break;
        // The field's name is only needed for the report of a figure that does not fit.
        const std::size_t v = bad + 1;
        PutInt16(bytes, layout.ValueOffset(static_cast<int>(v)),
                 StoreOrOverflow(values[v], layout.scales[v], layout.fileName,
                                 std::string(layout.valuesName) + " " + std::to_string(v)));
        from = bad + 1;
    }
}

// LEAGUE.DAT and DIVISON.DAT: named fields of a struct, each a text, a count or a list of
// record numbers (entries 1..count of an array).
template <class Record>
struct TextField {
    std::string Record::*member;
    std::size_t offset;
    std::size_t width;
};
template <class Record>
struct NumberField {
    int Record::*member;
    std::size_t offset;
    std::string_view name;
};
template <class Record, std::size_t entries>
struct ListField {
    std::array<int, entries> Record::*member;
    std::size_t offset;
    int count;
    std::string_view name;
    constexpr std::size_t End() const { return offset + 2 * static_cast<std::size_t>(count); }
};

template <class Record>
void DecodeField(const TextField<Record>& field, std::span<const std::uint8_t> bytes, Record& record) {
    record.*field.member = GetText(bytes, field.offset, field.width);
}
template <class Record>
void DecodeField(const NumberField<Record>& field, std::span<const std::uint8_t> bytes, Record& record) {
    record.*field.member = GetInt16(bytes, field.offset);
}
template <class Record, std::size_t entries>
void DecodeField(const ListField<Record, entries>& field, std::span<const std::uint8_t> bytes, Record& record) {
    for (int k = 1; k <= field.count; ++k)
        (record.*field.member)[static_cast<std::size_t>(k)] = GetInt16(bytes, field.offset + 2 * static_cast<std::size_t>(k - 1));
}

template <class Record>
void EncodeField(const TextField<Record>& field, const Record& record, std::string_view, std::span<std::uint8_t> bytes) {
    PutText(bytes, field.offset, field.width, record.*field.member);
}
template <class Record>
void EncodeField(const NumberField<Record>& field, const Record& record, std::string_view fileName,
                 std::span<std::uint8_t> bytes) {
    PutInt16(bytes, field.offset, StoreOrOverflow(static_cast<float>(record.*field.member), 1, fileName, field.name));
}
template <class Record, std::size_t entries>
void EncodeField(const ListField<Record, entries>& field, const Record& record, std::string_view fileName,
                 std::span<std::uint8_t> bytes) {
    for (int k = 1; k <= field.count; ++k) {
        float value = static_cast<float>((record.*field.member)[static_cast<std::size_t>(k)]);
        std::optional<std::int16_t> stored = ScaleToStored(value, 1);
        if (!stored) stored = StoreOrOverflow(value, 1, fileName, std::string(field.name) + " " + std::to_string(k));
        PutInt16(bytes, field.offset + 2 * static_cast<std::size_t>(k - 1), *stored);
    }
}


// Fills in the scales of values 1..valueCount.
template <std::size_t textCount, std::size_t valueCount>
constexpr void SetScales(ArrayRecordLayout<textCount, valueCount>& layout, int (*scaleOf)(int)) {
    for (std::size_t v = 0; v <= valueCount; ++v) {
        layout.scales[v] = scaleOf(static_cast<int>(v));
        layout.floatScales[v] = static_cast<float>(layout.scales[v]);
    }
}
