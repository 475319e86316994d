#pragma once
// PNG files in and out of textures, through SDL_image. Used by the generated art
// (artists' replacement sprites, contact sheets) and by tools. Needs no video
// subsystem: only surfaces are involved.
//
// Failures never throw or crash: a missing, empty, truncated or non-PNG file
// gives an empty result and, when `error` is given, a message naming the path
// and what SDL reported.

#include "engine/render/Texture.h"

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

/// The widest and tallest PNG LoadPng decodes unless told otherwise (in pixels).
/// A picture's header is read before its pixels, so a small file claiming a huge
/// picture (a 16384 x 16384 PNG compresses to 1 MB and decodes to 1 GB) is refused
/// without decoding. Callers reading what players drop in (sprite overrides) pass
/// a tighter limit.
constexpr int kMaxPngSide = 8192;

/// Reads a PNG into a new texture named after the file's stem ("block_1" for
/// ".../block_1.png"), pixels as r, g, b, a whatever the file's own format
/// (palette, grey, RGB without alpha: fully opaque). Returns nullptr on failure
/// and sets *error (when error is not null), also for a picture wider or taller
/// than maxSide.
TexturePtr LoadPng(const std::filesystem::path& path, std::string* error = nullptr, int maxSide = kMaxPngSide);

/// Writes the texture as an RGBA PNG, replacing any file at path. The directory
/// must exist. Returns false on failure (an empty texture, an unwritable path)
/// and sets *error (when error is not null).
bool SavePng(const Texture& texture, const std::filesystem::path& path, std::string* error = nullptr);

/// The same for an SDL surface in any pixel format (screenshots).
bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error = nullptr);

// Written files are private to the player (mode 0600, engine/file/PrivateFile.h);
// a file that could not be written completely is removed.

}  // namespace engine
