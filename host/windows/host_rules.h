// The Windows host's decisions that need no Windows: where the window goes at a monitor's DPI,
// how the command line reaches the application, which title bar a theme value asks for, and
// the project's paths. The Win32 program calls these; Linux tests check them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbit::host {

inline constexpr const wchar_t* kAppUserModelId = L"OrbitPlayer.IPTV.App.v1";
inline constexpr const wchar_t* kWindowTitle = L"OrbitPlayer";
inline constexpr int kOriginX = 10;
inline constexpr int kOriginY = 10;
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
inline constexpr unsigned kBaseDpi = 96;
// Characters of one argument that are converted; the rest is cut.
inline constexpr std::size_t kMaxArgumentChars = 32767;

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// Origin and size multiplied by dpi / 96, each cut to a whole number.
Placement scaledPlacement(const Placement& logical, unsigned dpi);

// UTF-16 to UTF-8 of at most the first kMaxArgumentChars code units; text that cannot be
// converted (an unpaired surrogate) gives an empty argument.
std::string argumentToUtf8(std::u16string_view argument);

// The application's arguments: the command line without the program path.
std::vector<std::string> entryArguments(const std::vector<std::u16string>& commandLine);

enum class TitleBar { Unchanged, Dark, Light };

// "AppsUseLightTheme": 0 asks for the dark title bar, any other value for the light one; a value
// that could not be read changes nothing.
TitleBar titleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

struct ProjectPaths {
  std::wstring assets;
  std::wstring icuData;
  std::wstring application;
  bool operator==(const ProjectPaths&) const = default;
};

// Relative to the executable's folder: "data\<assets>", "data\icudtl.dat", "data\app.so".
ProjectPaths projectPaths(std::wstring_view assetFolder);

}  // namespace orbit::host
