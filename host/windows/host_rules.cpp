/*
 * Pure conversions behind the Windows host's choices: a DPI scale for the window placement, UTF-16
 * to UTF-8 for the command-line arguments, a registry theme value to a title-bar choice, and the
 * project's relative paths.
 */
#include "host_rules.h"

namespace orbit::host {

Placement scaledPlacement(const Placement& logical, unsigned dpi) {
  // At 144 DPI the scale is 1.5, so 10, 10, 1280, 720 become 15, 15, 1920, 1080; the cast drops
  // any fraction toward zero.
  const double scale = double(dpi) / double(kBaseDpi);
  const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
  return {scaled(logical.x), scaled(logical.y), scaled(logical.width), scaled(logical.height)};
}

std::string argumentToUtf8(std::u16string_view argument) {
  argument = argument.substr(0, kMaxArgumentChars);
  std::string out;
  out.reserve(argument.size());
  for (std::size_t i = 0; i < argument.size(); ++i) {
    char32_t code = argument[i];
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 1 >= argument.size() || argument[i + 1] < 0xDC00 || argument[i + 1] > 0xDFFF) return {};
      // A high surrogate must be followed by a low one: D83D then DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600, which takes four bytes.
      code = 0x10000 + ((code - 0xD800) << 10) + (argument[++i] - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return {};
    }
    // The byte count depends on the range: one below 0x80, two below 0x800, three below 0x10000,
    // four above that.
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xF0 | (code >> 18));
      out += char(0x80 | ((code >> 12) & 0x3F));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::vector<std::string> entryArguments(const std::vector<std::u16string>& commandLine) {
  std::vector<std::string> out;
  // Starts at 1 to skip the program path; an empty command line gives no arguments.
  for (std::size_t i = 1; i < commandLine.size(); ++i) out.push_back(argumentToUtf8(commandLine[i]));
  return out;
}

TitleBar titleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
  if (!appsUseLightTheme) return TitleBar::Unchanged;
  return *appsUseLightTheme == 0 ? TitleBar::Dark : TitleBar::Light;
}

ProjectPaths projectPaths(std::wstring_view assetFolder) {
  const std::wstring data = L"data";
  return {data + L"\\" + std::wstring(assetFolder), data + L"\\icudtl.dat", data + L"\\app.so"};
}

}  // namespace orbit::host
