#pragma once
// GroundTemplateCell: what one cell of a 3 x 3 ground template holds. The values
// are authored content (content/generation/ground_templates.json); do not
// renumber.

namespace Corvane {

enum class GroundTemplateCell : int { Empty = 0, Ground = 1, Trap = 2, Mineral = 3 };

}  // namespace Corvane
