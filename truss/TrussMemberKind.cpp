/*
 * Scans the truss's chord array and stops at the first CRChord whose kind number matches; an empty
 * array gives false.
 */
#include "truss/Truss.h"

#include "trussdata/RChord.h"

bool CRTruss::bHasMemberOfKind(int nKind) const
{
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (const auto* pChord = dynamic_cast<const CRChord*>(m_aChords[i]); pChord != nullptr &&
                                                                              pChord->m_nMemberKind == nKind)
            return true;
    return false;
}
