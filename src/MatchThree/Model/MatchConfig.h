#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string_view>
#include <vector>

#include "MatchThree/Model/ConfigError.h"
#include "MatchThree/Model/MatchConfigKeys.h"
#include "MatchThree/Model/MatchConfigOrderedMap.h"

namespace MatchThree {

// The engine's static tuning table. Every member is static; the engine reads the values directly.
// A load reads every key into a staging copy and commits it only when every key was read and checked,
// so a failed load leaves the previous configuration whole and in force.
class MatchConfig {
 public:
  // The scalar values, one per scalar key (see MatchConfigKeys.h).
#define M3_MATCH_CONFIG_FIELD(where, key, field, type, fallback) static inline type field = fallback;
  M3_MATCH_CONFIG_SCALARS(M3_MATCH_CONFIG_FIELD)
#undef M3_MATCH_CONFIG_FIELD

  // Not read from the configuration text.
  static inline bool Cof_ScreenRecording = false;
  // A process time that never runs out, for items and effects whose end comes by another way.
  static constexpr float MaxTimeProcess = 1000000000.0f;

  // Colour values (PiecesType) that a level's normal colour set leaves out.
  static inline std::vector<int32_t> Cof_ExcludePiecesType;
  // Blast waves of a bomb and of two bombs combined: each wave is a flat run of (column, row) offsets.
  static inline std::vector<std::vector<int32_t>> Cof_Match_Bomb_Range;
  static inline std::vector<std::vector<int32_t>> Cof_Match_BombWithBomb_Range;
  // Mission type number (MissionTypeEnum) to a delay in seconds.
  static inline MatchConfigOrderedMap<int32_t, float> Cof_CompleteMissionDelayTimeInfo;
  // Weight of each special effect (PiecesEffectType 1 to 4) when leftover steps turn into specials.
  static inline MatchConfigOrderedMap<int32_t, int32_t> Cof_StepToEffectWeight;

  // True once a load has succeeded.
  static inline bool HadSetConfig = false;

  // Loads the YAML text over the current values; throws ConfigError and changes nothing on failure.
  static void Cof_SetConfigData(std::istream& input);
  // Opens the file (UTF-8, byte-order marks honoured) and loads it as above.
  static void Cof_SetConfigData(const std::filesystem::path& path);

  // Sets one effect's weight, adding the entry or replacing its value; the next load rebuilds the table.
  static void Cof_SetEffectCreateRatio(int32_t effectType, int32_t weight);

  // Scalar reading rules; text that does not parse reads as 0 or false.
  static int32_t intParse(std::string_view value);
  static bool boolParse(std::string_view value);
  static float floatParse(std::string_view value);

  // Brings back every built-in default and HadSetConfig false. For tests.
  static void resetToDefaults();

  // Caps on the structured keys: integers in one ring list, items of one list, entries of the delay map.
  static constexpr std::size_t MaxRangeIntegers = 65536;
  static constexpr std::size_t MaxListItems = 4096;

  MatchConfig() = default;
};

}  // namespace MatchThree
