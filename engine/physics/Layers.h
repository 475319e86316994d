#pragma once
// Physics layers: 32 named slots that objects are sorted into (GameObject::Layer)
// and that queries select with a LayerMask.
//
// The names are authored content (content/physics/layers.json). The process-wide
// table, Layers(), starts as the built-in table, which holds the same names as
// the shipped file, so code and tests work before (or without) loading it:
//
//    0 Default        1 TransparentFX   2 Ignore Raycast   4 Water   5 UI
//    6 Ground         7 Trap            8 Mineral          9 EffectZone
//   10 Drill         11 DrillSelector   (every other slot is unnamed)
//
// File format: one object "layers" mapping a slot index (a decimal string, 0..31)
// to its name. Slots not listed are unnamed.
//
//   { "layers": { "0": "Default", "6": "Ground", "7": "Trap" } }
//
// The file is read as every content file is (engine/file/ContentFile.h: a regular
// file of at most 1 MiB). A missing, refused or malformed file is reported as a
// log error naming the path and the reason or the offending entry, and the table
// falls back to the built-in names; loading never throws and never leaves a
// half-loaded table.
//
// Main thread only, like the rest of the object model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The table of layer names, slot index → name. A value type; the game uses the
/// process-wide one returned by Layers().
class LayerTable {
 public:
  /// Number of layer slots; layer indices are 0..kCount-1.
  static constexpr int kCount = 32;
  /// The largest layer file Load reads, in bytes (1 MiB; the shipped one is a few hundred).
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  /// The built-in table (the names listed at the top of this file).
  LayerTable();
  static LayerTable BuiltIn() { return LayerTable(); }

  /// Replaces the table with the file's names. On any problem (missing file,
  /// invalid JSON, a bad entry) logs an error naming path and entry, falls back to
  /// the built-in table and returns false.
  bool Load(const std::filesystem::path& path);
  /// As Load, from JSON text; origin names the source in error messages.
  bool LoadFromText(std::string_view text, std::string_view origin);

  /// Slot of the layer with that name (exact, case-sensitive), or -1.
  int NameToLayer(std::string_view name) const;
  /// Name of slot layer; empty for an unnamed slot or an index outside 0..31.
  const std::string& LayerToName(int layer) const;

  bool operator==(const LayerTable&) const = default;

 private:
  std::array<std::string, kCount> names_;
};

/// The process-wide layer table (built-in names until someone loads a file).
LayerTable& Layers();

/// A set of layers, one bit per slot (bit i set: layer i selected). A plain value,
/// cheap to copy; queries take it to say which objects they see.
class LayerMask {
 public:
  /// The empty mask.
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

  /// Every layer.
  static constexpr LayerMask Everything() { return LayerMask(0xFFFF'FFFFu); }
  /// No layer.
  static constexpr LayerMask None() { return LayerMask(0u); }
  /// Only layer (0..31); an index outside that range gives the empty mask.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < LayerTable::kCount ? LayerMask(1u << layer) : LayerMask();
  }
  /// The layers with these names in the process-wide table. An unknown name is
  /// logged as an error naming it and contributes nothing.
  static LayerMask FromNames(std::initializer_list<std::string_view> names);
  static LayerMask FromNames(std::span<const std::string> names);

  /// Slot of a named layer in the process-wide table, or -1.
  static int NameToLayer(std::string_view name) { return Layers().NameToLayer(name); }
  /// Name of a slot in the process-wide table (empty when unnamed).
  static const std::string& LayerToName(int layer) { return Layers().LayerToName(layer); }

  /// True when layer is selected; false for indices outside 0..31.
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < LayerTable::kCount && (bits_ & (1u << layer)) != 0;
  }
  constexpr std::uint32_t Bits() const { return bits_; }

  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
  constexpr LayerMask operator~() const { return LayerMask(~bits_); }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  std::uint32_t bits_ = 0;
};

}  // namespace engine
