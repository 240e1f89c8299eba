#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

// A real, decodable PNG of width x height black grey-scale pixels that compresses to a small
// file: a picture that costs far more to decode than to fetch.
inline std::string imageBombPng(std::uint32_t width, std::uint32_t height)
{
    auto bigEndian = [](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        bigEndian(out, static_cast<std::uint32_t>(data.size()));
        std::string typed = std::string(type, 4) + data;
        out += typed;
        bigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    };

    // One row at a time: the whole picture would not fit in memory for the largest bombs.
    z_stream stream {};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<Bytef> row(width + 1, 0); // filter byte, then the pixels
    std::string compressed;
    std::vector<Bytef> buffer(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    std::string header;
    bigEndian(header, width);
    bigEndian(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}
