#include "standin/StandinTestSupport.h"

#include <array>
#include <fstream>
#include <map>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <zlib.h>

#include "CommonProject/Src/Helper/Settings.h"

void StandinTest::SetUp()
{
    // Every test stops here when the environment's service reports port 0, so no case runs against
    // a service that never started.
    ASSERT_NE(service().port(), 0) << "the stand-in service did not start";
}

std::string StandinTest::md5(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum {};
    unsigned int length = 0;
    // EVP_Digest sets length to the digest size, 16 bytes for MD5; the loop writes two lowercase
    // hex digits per byte, giving 32 characters.
    EVP_Digest(text.data(), text.size(), sum.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", sum[i]);
        hex += pair;
    }
    return hex;
}

std::string StandinTest::sign(const nlohmann::json& params)
{
    std::map<std::string, std::string> texts;
    // Each value becomes the text the signature uses: strings as they are, booleans as "1" or "0",
    // and numbers or nested JSON as their JSON dump, so 3 signs as "3" and [1] as "[1]". The
    // std::map then orders the names bytewise.
    for (const auto& [key, value] : params.items()) {
        if (value.is_string())
            texts[key] = value.get<std::string>();
        else if (value.is_boolean())
            texts[key] = value.get<bool>() ? "1" : "0";
        else
            texts[key] = value.dump();
    }
    const std::string& key = Settings::current().digestKey;
    std::string joined = key;
    // For params {b:"2", a:"1"} and key K the hashed text is K + "a1" + "b2" + K, joined without
    // separators.
    for (const auto& [name, text] : texts)
        joined += name + text;
    return md5(joined + key);
}

std::string StandinTest::signedBody(nlohmann::json params)
{
    // The digest is computed from the params before it is added to them.
    params["digest"] = sign(params);
    return params.dump();
}

nlohmann::json StandinTest::call(const std::string& command, nlohmann::json params)
{
    auto reply = service().post(command, signedBody(std::move(params)));
    // Parsing with exceptions turned off yields a discarded value for a body that is not JSON
    // instead of throwing.
    return nlohmann::json::parse(reply.body, nullptr, false);
}

nlohmann::json StandinTest::result(const std::string& command, nlohmann::json params)
{
    auto reply = call(command, std::move(params));
    // A code other than 200 is recorded as a failure but the test carries on; a reply that is not
    // an object or has no "data" yields an empty object.
    EXPECT_EQ(reply["header"]["code"], 200) << command << ": " << reply.dump();
    return reply.is_object() && reply.contains("data") ? reply["data"] : nlohmann::json::object();
}

std::string StandinTest::multipart(const std::map<std::string, std::string>& fields, const std::string& image,
    const std::string& boundary)
{
    std::string body;
    // Each field becomes its own part with a Content-Disposition header; the file part, named
    // "value", always comes last.
    for (const auto& [name, content] : fields)
        body.append("--").append(boundary).append("\r\nContent-Disposition: form-data; name=\"").append(name).append("\"\r\n\r\n").append(content).append("\r\n");
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"value\"; filename=\"rsImage\"\r\n"
        + "Content-Type: image/jpg\r\n\r\n" + image + "\r\n--" + boundary + "--\r\n";
    return body;
}

std::string StandinTest::imageText(const std::string& bytes)
{
    std::string text = "<";
    char pair[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A space goes before every fourth byte after the first, so bytes 01 02 03 04 05 read as
        // "<01020304 05>", and no bytes give "<>".
        if (i && i % 4 == 0)
            text += ' ';
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
        text += pair;
    }
    return text + ">";
}

std::string StandinTest::signTexts(const std::map<std::string, std::string>& texts)
{
    const std::string& key = Settings::current().digestKey;
    std::string joined = key;
    for (const auto& [name, text] : texts)
        joined += name + text;
    return md5(joined + key);
}

nlohmann::json StandinTest::upload(std::map<std::string, std::string> fields, const std::string& image)
{
    // The signature covers the image as its hex text under "value", while the body carries the raw
    // bytes, so the signed map and the sent fields differ only there; "digest" is added after
    // signing.
    auto signedTexts = fields;
    signedTexts["value"] = imageText(image);
    fields["digest"] = signTexts(signedTexts);
    // The raw image also goes in as an ordinary "value" field, besides the file part that
    // multipart appends.
    fields["value"] = image;
    const std::string boundary = "sfUploadBoundary";
    auto reply = service().post("upload_img", multipart(fields, image, boundary), "multipart/form-data; boundary=" + boundary);
    auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
    // Unlike result, a reply without "data" yields a null JSON value here, not an empty object.
    return envelope.is_object() && envelope.contains("data") ? envelope["data"] : nlohmann::json();
}

namespace {

void appendChunk(std::string& png, const char* type, const std::string& data)
{
    // Writes a 32-bit value most significant byte first, the order PNG uses for lengths and CRCs.
    auto bigEndian = [&png](uLong value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((value >> shift) & 0xff);
    };
    bigEndian(data.size());
    // The CRC covers the four type letters and the data but not the length, so those two are
    // hashed together.
    std::string typed = std::string(type) + data;
    png += typed;
    bigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

std::string header(unsigned width, unsigned height)
{
    std::string ihdr;
    for (unsigned value : { width, height }) {
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr += static_cast<char>((value >> shift) & 0xff);
    }
    ihdr += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", ihdr);
    return png;
}

} // namespace

std::string encoded(unsigned width, unsigned height, int level)
{
    std::string raw;
    for (unsigned y = 0; y < height; ++y)
        raw += '\0' + std::string(static_cast<std::size_t>(width) * 3, '\x60');
    // compressBound is the largest size compress2 can need; the buffer is cut back to the length
    // it reports afterwards.
    uLongf packedLength = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedLength, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(raw.data()),
        static_cast<uLong>(raw.size()), level);
    packed.resize(packedLength);
    std::string png = header(width, height);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

std::string StandinTest::pngImage(unsigned width, unsigned height)
{
    return encoded(width, height, Z_DEFAULT_COMPRESSION);
}

std::string StandinTest::storedPng(unsigned width, unsigned height)
{
    // Level 0 keeps the rows uncompressed, so the file grows with width × height × 3 instead of
    // shrinking to a few bytes.
    return encoded(width, height, Z_NO_COMPRESSION);
}

std::string StandinTest::declaredPng(unsigned width, unsigned height)
{
    // With no IDAT chunk the header declares the size but there are no pixels to decode.
    std::string png = header(width, height);
    appendChunk(png, "IEND", "");
    return png;
}

long StandinTest::residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 checks that the line starts with "VmRSS:"; atol skips the spaces
        // after those 6 characters and stops at " kB".
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

int StandinTest::connectTo(int port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The socket is closed when connect fails, so a failed call leaves no descriptor behind.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

std::string StandinTest::exchange(int port, const std::string& bytes)
{
    int socket = connectTo(port);
    if (socket < 0)
        return {};
    ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    pollfd entry { socket, POLLIN, 0 };
    // Each wait lasts at most one second; reading ends on a quiet second, a closed or failed
    // connection, or once the body that Content-Length announces has fully arrived.
    while (::poll(&entry, 1, 1000) > 0) {
        ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(got));
        auto end = reply.find("\r\n\r\n");
        auto length = reply.find("Content-Length: ");
        // Headers ending at offset 100 with "Content-Length: 5" before them make the reply
        // complete at 100 + 4 + 5 = 109 bytes. stoul stops at the CR after the digits. A reply
        // without that header is read until the pause or the close.
        if (end != std::string::npos && length != std::string::npos && length < end
            && reply.size() >= end + 4 + std::stoul(reply.substr(length + 16)))
            break;
    }
    ::close(socket);
    return reply;
}
