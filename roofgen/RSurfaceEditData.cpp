/*
 * Condenses the values of several surfaces into one record, one vMerge call per surface. A field
 * starts unseen, takes the first value offered and turns to differing once a later one disagrees;
 * further merges cannot undo that, only a reset or a setter can. The getters tell by their result
 * whether the value may be used.
 */
#include "roofgen/RSurfaceEditData.h"

#include <cmath>
#include <initializer_list>

namespace kvsurfaceeditdata
{
constexpr double dPitchTolerance = 0.0005;
constexpr double dHeightTolerance = 0.5;
constexpr double dSizeTolerance = 0.1;
} // namespace kvsurfaceeditdata

// The adjust value is not touched here; vClearAdjust resets it separately.
void CRSurfaceEditData::vReset()
{
    m_nPlaneFlag = STATE_NONE;
    for (Value* pValue : {&m_pitch, &m_baseHeight1, &m_baseHeight2, &m_louvreDim, &m_textHeight, &m_slopeSymbol})
        *pValue = Value();
    for (short* pField : {&m_nHeightP1, &m_nHeightP2, &m_nClipBaseLine, &m_nHeightTr})
        *pField = STATE_NONE;
}

bool CRSurfaceEditData::bGet(const Value& value, double& dValue)
{
    // Written even when the result is false, so callers must test the result before using the
    // number.
    dValue = value.d;
    return value.nState == 0 || value.nState == STATE_SET;
}

bool CRSurfaceEditData::bGetCoded(short nField, short& nValue)
{
    nValue = nField;
    // The marks 2 and 3 fail here, and so does PLANE_SHARED, so a shared plane never yields a
    // usable flag.
    return nField == 0 || nField == 1;
}

bool CRSurfaceEditData::bGetPlaneFlag(short& nValue) const { return bGetCoded(m_nPlaneFlag, nValue); }

void CRSurfaceEditData::vSet(Value& value, double dValue)
{
    value.d = dValue;
    value.nState = STATE_SET;
}

void CRSurfaceEditData::vMergeValue(Value& value, double dNew, double dTolerance)
{
    if (value.nState == STATE_DIFFERS)
        return;
    if (value.nState == STATE_NONE)
    {
        vSet(value, dNew);
        return;
    }
    // The first value stays the reference, so tolerances do not add up: with 0.5, heights 100.0
    // and 100.4 agree, but 100.6 then differs although it is only 0.2 from the second.
    if (std::fabs(dNew - value.d) > dTolerance)
        value.nState = STATE_DIFFERS;
}

void CRSurfaceEditData::vMergeCoded(short& nField, short nNew)
{
    if (nField == STATE_DIFFERS)
        return;
    if (nField == STATE_NONE)
        nField = nNew;
    else if (nField != nNew)
        nField = STATE_DIFFERS;
}

// The louvre dimension is not among these values; it stays unseen until vMergeLouvreDim or its
// setter is called.
void CRSurfaceEditData::vMerge(short nPlaneFlag, double dPitch, double dBaseHeight1, short nHeightP1,
                               double dBaseHeight2, short nHeightP2, short nClipBaseLine, short nHeightTr,
                               double dTextHeight, double dSlopeSymbol)
{
    using namespace kvsurfaceeditdata;
    // A shared plane wins over any single value: its flag cannot be switched
    // for one surface alone.
    if (m_nPlaneFlag != STATE_DIFFERS && (nPlaneFlag == PLANE_SHARED || m_nPlaneFlag == PLANE_SHARED))
        m_nPlaneFlag = PLANE_SHARED;
    else
        vMergeCoded(m_nPlaneFlag, nPlaneFlag);
    vMergeValue(m_pitch, dPitch, dPitchTolerance);
    vMergeValue(m_baseHeight1, dBaseHeight1, dHeightTolerance);
    vMergeCoded(m_nHeightP1, nHeightP1);
    vMergeValue(m_baseHeight2, dBaseHeight2, dHeightTolerance);
    vMergeCoded(m_nHeightP2, nHeightP2);
    vMergeCoded(m_nClipBaseLine, nClipBaseLine);
    vMergeCoded(m_nHeightTr, nHeightTr);
    vMergeValue(m_textHeight, dTextHeight, dSizeTolerance);
    vMergeValue(m_slopeSymbol, dSlopeSymbol, dSizeTolerance);
}

void CRSurfaceEditData::vMergeLouvreDim(double dValue)
{
    vMergeValue(m_louvreDim, dValue, kvsurfaceeditdata::dSizeTolerance);
}
