/*
 * Measures PNG, JPEG and SVG pictures from their headers alone, and reads the files a window's
 * Picture settings name. measurePicture chooses a format by the leading bytes, or else by an <svg>
 * root element found past the XML prolog, and hands off to a walker for that format. Each walker
 * returns either a format with a size or a fault phrase that follows the file's name. readPicture
 * resolves the path with picturePath, reads the file, measures it and holds the size to the
 * window's limits before handing back the bytes. picturePaths walks the component tree to list
 * every Picture file once.
 */
#include "Picture.h"

#include "Error.h"
#include "Files.h"
#include "Kinds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace desc {

namespace {

// measurePicture tests for these bytes, and measurePng starts its walk right after them.
constexpr std::string_view kPngSignature("\211PNG\r\n\032\n", 8);

// Reads four bytes, most significant first; the caller keeps at + 4 within `bytes`. Bytes 00 00 00
// 0D give 13.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
        n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

// Reads two bytes, most significant first: bytes 01 00 give 256.
std::uint32_t bigEndian16(std::string_view bytes, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// The CRC every PNG chunk ends with (ISO 3309, as zlib computes it).
std::uint32_t crc32(std::string_view bytes)
{
    // The table is built once, on the first call, by a function-local static.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starts from all ones and inverts at the end, as the zlib CRC-32 does.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A measure without a format and with a zero size, carrying only the message.
PictureMeasure fault(std::string text)
{
    return {std::nullopt, {}, std::move(text)};
}

// Each chunk is a four-byte length, a four-byte type, the data and a four-byte CRC, which makes 12
// bytes around the data.
PictureMeasure measurePng(std::string_view bytes)
{
    std::size_t at = kPngSignature.size();
    PictureSize size;
    bool header = false;
    bool data = false;
    for (;;) {
        // `at` never passes bytes.size(): it starts at 8 after the signature matched, and each
        // step is bounded by the check below, so the subtraction cannot wrap.
        if (bytes.size() - at < 12)
            return fault("is a PNG picture that ends before its last chunk");
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // The second test is written as a subtraction so that at + 12 + length cannot overflow on
        // a length near 0x7FFFFFFF.
        if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length)
            return fault("is a PNG picture that ends before its last chunk");
        // The CRC covers the type and data but not the length, and sits right after the data at at
        // + 8 + length.
        if (crc32(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length))
            return fault("is a damaged PNG picture: its " + cut(type) + " chunk does not match its CRC");
        // The first chunk must be a 13-byte IHDR, whose first eight data bytes are the width at at
        // + 8 and the height at at + 12.
        if (!header) {
            if (type != "IHDR" || length != 13)
                return fault("is a damaged PNG picture: it does not start with its header chunk");
            size = {bigEndian32(bytes, at + 8), bigEndian32(bytes, at + 12)};
            header = true;
        }
        data = data || type == "IDAT";
        at += 12 + length;
        // The walk ends at IEND and ignores any bytes after it; a file cut before IEND faults at
        // the length check above.
        if (type == "IEND")
            break;
    }
    if (!data)
        return fault("is a PNG picture without image data");
    return {PictureFormat::Png, size, {}};
}

// The frame markers: SOF0 to SOF15 but DHT, JPG and DAC, which share their range.
bool isFrameMarker(unsigned char m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureMeasure measureJpeg(std::string_view bytes)
{
    // Starts past the two bytes measurePicture matched.
    std::size_t at = 2;
    for (;;) {
        // A run of 0xFF bytes before a marker is skipped so that `at` rests on its last 0xFF.
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF && at + 1 < bytes.size()
               && static_cast<unsigned char>(bytes[at + 1]) == 0xFF)
            ++at;  // fill bytes
        // Four bytes are needed for the marker and its length; `at` stays within `bytes` as every
        // step is bounded, so the subtraction cannot wrap.
        if (bytes.size() - at < 4 || static_cast<unsigned char>(bytes[at]) != 0xFF)
            return fault("is a JPEG picture that ends before its frame header");
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // Reaching either of these markers before a frame header means the size is never given.
        if (marker == 0xD9 || marker == 0xDA)
            return fault("is a damaged JPEG picture: it has no frame header");
        // These markers carry no length field, so only their two bytes are stepped over.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a segment runs from at + 2
        // to at + 2 + length, and a length below 2 cannot be.
        const std::uint32_t length = bigEndian16(bytes, at + 2);
        if (length < 2 || bytes.size() - at - 2 < length)
            return fault("is a JPEG picture that ends before its frame header");
        if (isFrameMarker(marker)) {
            if (length < 8)
                return fault("is a damaged JPEG picture: its frame header is too short");
            // The byte at at + 4 is skipped; the height is read from at + 5 and the width from at
            // + 7.
            const PictureSize size{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
            // The image data runs on to the end marker; a file cut anywhere after the header
            // has none.
            const std::size_t end = bytes.rfind(std::string_view("\377\331", 2));
            // The last occurrence of the end bytes in the file must lie past the frame header's
            // segment.
            if (end == std::string_view::npos || end < at + 2 + length)
                return fault("is a JPEG picture that ends before its end marker");
            return {PictureFormat::Jpeg, size, {}};
        }
        // Any other segment is skipped whole, marker included.
        at += 2 + length;
    }
}

// The four whitespace characters XML allows.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An SVG's width or height as Qt's renderer takes it: in pixels, at 90 pixels an inch, points
// taken as pixels as Qt takes them there, or a percentage of the viewBox. Nothing for a unit of
// the font, which leaves the size to the viewBox.
struct SvgLength {
    double value = 0;
    bool percent = false;
};
// Trims, parses a leading number and looks up the unit that follows it. " 12 " gives 12 pixels,
// "10mm" gives 35.43307 and "50%" gives 50 as a percentage. "2em" or "+5" gives nothing, since
// from_chars takes no leading '+'.
std::optional<SvgLength> svgLength(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    double n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || !std::isfinite(n))
        return std::nullopt;
    const std::string_view unit(end, std::size_t(text.data() + text.size() - end));
    if (unit == "%")
        return SvgLength{n, true};
    static constexpr std::pair<std::string_view, double> units[] = {
        {"", 1}, {"px", 1}, {"pt", 1}, {"pc", 15}, {"mm", 3.543307}, {"cm", 35.43307}, {"in", 90},
    };
    for (const auto& [name, pixels] : units)
        if (unit == name)
            return SvgLength{n * pixels, false};
    return std::nullopt;
}

// Where the root element starts: past a byte-order mark, the XML declaration, processing
// instructions, comments and a document type.
std::size_t rootElement(std::string_view text)
{
    // `at` starts past the three byte-order-mark bytes when they are present.
    std::size_t at = text.starts_with("\357\273\277") ? 3 : 0;
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const std::string_view rest = text.substr(at);
        // The offset in `rest` just past `end`, or npos when `end` never comes.
        const auto past = [&](std::string_view end) {
            const std::size_t i = rest.find(end);
            return i == std::string_view::npos ? i : i + end.size();
        };
        std::size_t close = std::string_view::npos;
        if (rest.starts_with("<?"))
            close = past("?>");
        else if (rest.starts_with("<!--"))
            close = past("-->");
        else if (rest.starts_with("<!"))
            close = past(rest.find('[') < rest.find('>') ? "]>" : ">");
        else
            return rest.starts_with("<") ? at : std::string_view::npos;
        if (close == std::string_view::npos)
            return std::string_view::npos;
        at += close;
    }
}

PictureMeasure measureSvg(std::string_view text, std::size_t root)
{
    // Starts past "<svg", which measurePicture has already matched, and reads attributes until the
    // tag ends at '>' or '/'.
    std::size_t at = root + 4;
    std::optional<SvgLength> width, height;
    std::optional<double> boxWidth, boxHeight;
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at >= text.size())
            return fault("is an SVG picture that ends inside its <svg> tag");
        if (text[at] == '>' || text[at] == '/')
            break;
        // The attribute's name is everything up to the next '=', with trailing spaces trimmed.
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos || equals + 1 >= text.size())
            return fault("is an SVG picture that ends inside its <svg> tag");
        std::string_view name = text.substr(at, equals - at);
        while (!name.empty() && isSpace(name.back()))
            name.remove_suffix(1);
        std::size_t open = equals + 1;
        while (open < text.size() && isSpace(text[open]))
            ++open;
        if (open >= text.size() || (text[open] != '"' && text[open] != '\''))
            return fault("is a damaged SVG picture: an attribute of its <svg> tag has no quoted value");
        // The value ends at the next quote of the same kind it opened with.
        const std::size_t close = text.find(text[open], open + 1);
        if (close == std::string_view::npos)
            return fault("is an SVG picture that ends inside its <svg> tag");
        const std::string_view value = text.substr(open + 1, close - open - 1);
        // Other attributes are skipped. A repeated attribute replaces the earlier one, even with a
        // value svgLength cannot read.
        if (name == "width")
            width = svgLength(value);
        else if (name == "height")
            height = svgLength(value);
        else if (name == "viewBox") {
            // Four numbers; the last two are the size.
            std::array<double, 4> box{};
            std::size_t i = 0;
            const char* p = value.data();
            const char* end = value.data() + value.size();
            // Numbers may be parted by spaces or commas: "0 0 24 24" and "0,0,24,24" both give 24
            // by 24, while fewer than four numbers leave the box unset.
            for (; i < box.size(); ++i) {
                while (p < end && (isSpace(*p) || *p == ','))
                    ++p;
                const auto [next, error] = std::from_chars(p, end, box[i]);
                if (error != std::errc() || !std::isfinite(box[i]))
                    break;
                p = next;
            }
            if (i == box.size())
                boxWidth = box[2], boxHeight = box[3];
        }
        at = close + 1;
    }
    // An absolute length wins, and a percentage scales the box: width "50%" with viewBox "0 0 200
    // 100" gives 100. Otherwise the box alone decides, and without one the side is unknown.
    const auto side = [](const std::optional<SvgLength>& length, const std::optional<double>& box) -> std::optional<double> {
        if (length && !length->percent)
            return length->value;
        if (length && box)
            return *box * length->value / 100;
        return box;
    };
    const std::optional<double> w = side(width, boxWidth);
    const std::optional<double> h = side(height, boxHeight);
    if (!w || !h)
        return fault("is an SVG picture without a size: its <svg> tag gives neither a width and a height in pixels nor a viewBox");
    // Zero and negative sides are refused here.
    if (!(*w > 0) || !(*h > 0))
        return fault("is an SVG picture of no size");
    // Cut to whole pixels as Qt cuts the size it renders at. Past 1e12 the size is a fault
    // anyway, and a double of 1e300 fits no integer.
    const auto pixels = [](double d) { return std::int64_t(std::min(d, 1e12)); };
    // Truncation drops the fraction, so 99.9 gives 99 and 0.5 gives 0, which readPicture then
    // refuses as a picture of no size.
    return {PictureFormat::Svg, {pixels(*w), pixels(*h)}, {}};
}

}  // namespace

PictureMeasure measurePicture(std::string_view bytes)
{
    // PNG is tried first, then JPEG, and only then an SVG root element.
    if (bytes.starts_with(kPngSignature))
        return measurePng(bytes);
    if (bytes.starts_with("\377\330"))
        return measureJpeg(bytes);
    if (const std::size_t root = rootElement(bytes); root != std::string_view::npos) {
        const std::string_view tag = bytes.substr(root);
        // "<svg" must be followed by a space, '>' or '/', so a tag such as "<svgx" is not taken;
        // the size test keeps tag[4] in range.
        if (tag.size() > 4 && tag.starts_with("<svg") && (isSpace(tag[4]) || tag[4] == '>' || tag[4] == '/'))
            return measureSvg(bytes, root);
    }
    return fault("is not a PNG, JPEG or SVG picture");
}

// A relative path is joined to the folder of the naming file, its trailing slash kept:
// "forms/main.desc" with "img/a.png" gives "forms/img/a.png". The text is returned unchanged when
// it is empty, absolute, has no file or its file has no slash.
std::string picturePath(const Value& value)
{
    if (value.text.empty() || value.text.front() == '/' || !value.pos.file)
        return value.text;
    const std::string& file = *value.pos.file;
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return value.text;
    return file.substr(0, slash + 1) + value.text;
}

// Faults come in this order: the file does not read, is not a picture, has no size, or exceeds the
// window's limits.
PictureRead readPicture(const Value& value)
{
    const std::string named = quoted(value.text);
    FileRead read = readFile(picturePath(value));
    if (!read.text)
        return {std::nullopt, named + ": " + read.fault};
    const PictureMeasure measure = measurePicture(*read.text);
    if (!measure.format)
        return {std::nullopt, named + " " + measure.fault};
    // Decoded, a picture is four bytes a pixel, as a window's own picture is: it is held to the
    // window's limits.
    const std::int64_t side = settingRow(SettingId::Width).range->most;
    const auto [w, h] = measure.size;
    // This also catches an SVG whose sides are cut to zero pixels.
    if (w < 1 || h < 1)
        return {std::nullopt, named + " is a picture of no size"};
    // The sides are tested before the product, each against the window's width range, and the
    // product against kMostWindowPixels.
    if (w > side || h > side || w * h > kMostWindowPixels)
        return {std::nullopt, named + " is " + std::to_string(w) + " by " + std::to_string(h)
                                  + " pixels, but a picture has at most " + std::to_string(side)
                                  + " pixels a side and as many pixels as " + std::to_string(kMostWindowSide) + " by "
                                  + std::to_string(kMostWindowSide) + ", as it takes four bytes a pixel once decoded"};
    return {std::move(read.text), {}};
}

std::vector<std::string> picturePaths(const Component& window)
{
    std::vector<std::string> paths;
    // A recursive lambda passes itself and visits a component's own settings before its children,
    // so paths come in description order.
    const auto collect = [&](const auto& self, const Component& o) -> void {
        const std::optional<KindId> kind = kindId(o.kind);
        for (const Setting& s : o.settings) {
            const SettingRow* row = kind ? kindRow(*kind).setting(s.path) : nullptr;
            // Only settings that the component's kind reads as a Picture, with a nonempty string
            // value, count. A component of an unknown kind gives no paths of its own, but its
            // children are still visited.
            if (!row || row->id != SettingId::Picture || s.value.kind != ValueKind::String || s.value.text.empty())
                continue;
            std::string path = picturePath(s.value);
            // Duplicates are found by comparing resolved paths and searching linearly, and the
            // first occurrence keeps its place.
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(std::move(path));
        }
        for (const Component& child : o.children)
            self(self, child);
    };
    collect(collect, window);
    return paths;
}

}  // namespace desc
