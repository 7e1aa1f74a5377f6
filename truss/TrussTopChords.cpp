/*
 * Reads the truss's design, then counts the rafter-kind chords that yield a longest-edge angle;
 * the pitch handed back is the last such chord's, or 0 when none counts.
 */
#include "app/KapDoc.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <cmath>

int CRTruss::nGetChordSlopes(double& dPitch)
{
    dPitch = 0.0;
    CKapDoc* pDoc = pGetActiveDoc();
    nReadDesign(pDoc, GetDesignFileName(pDoc));
    int nCount = 0;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        const CRChord* pChord = static_cast<const CRChord*>(m_aChords[i]);
        double dAngle = 0.0;
        if (pChord == nullptr || !pChord->bIsRafterKind() || !pChord->bGetLongestEdgeAngle(dAngle))
            continue;
        // A chord running either way along the truss has the same pitch.
        while (dAngle < -90.0)
            dAngle += 360.0;
        // For example, -150 has become 210 and ends at 30, while 150 ends at -30, whose sign is
        // dropped below.
        while (dAngle > 90.0)
            dAngle -= 180.0;
        dPitch = std::fabs(dAngle);
        ++nCount;
    }
    return nCount;
}
