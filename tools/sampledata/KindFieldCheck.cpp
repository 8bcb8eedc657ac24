/*
 * Checks every enemy kind's values against the bit widths of their fields and throws
 * std::out_of_range at the first that does not fit; RefuseUnfitKindFields feeds each kind's stored
 * record, then its movements, then its actions, in id order, to one generic field walker.
 */
#include "KindFieldCheck.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/EnemyDefFields.h"
#include "core/EnemyDefWriter.h"

namespace sampledata {
namespace {

// Walks the field table in order and stops at the first field FieldHoldsValue rejects.
template <class Def, std::size_t N>
void RefuseUnfit(const Def& def, const DefField<Def> (&fields)[N], int kind, const std::string& record)
{
    for (const DefField<Def>& f : fields)
        if (!FieldHoldsValue(def, f))
            throw std::out_of_range("enemy kind " + std::to_string(kind) + ", " + record + ": " + f.name + " = " +
                                    std::to_string(def.*f.value) + " does not fit its " + std::to_string(f.width) +
                                    " bits");
}

} // namespace

void RefuseUnfitKindFields(const std::vector<EnemyKind>& kinds)
{
    for (std::size_t id = 0; id < kinds.size(); ++id) {
        const EnemyKind& kind = kinds[id];
        const int k = static_cast<int>(id);
        // Checks StoredKindDef(kind), the record as it is written, rather than kind.def itself.
        RefuseUnfit(StoredKindDef(kind), kKindFields, k, "kind record");
        for (std::size_t i = 0; i < kind.moves.size(); ++i)
            RefuseUnfit(kind.moves[i], kMoveFields, k, "movement " + std::to_string(i));
        for (std::size_t i = 0; i < kind.actions.size(); ++i)
            RefuseUnfit(kind.actions[i], kActionFields, k, "action " + std::to_string(i));
    }
}

} // namespace sampledata
