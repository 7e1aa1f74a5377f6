// What the roof surface sheet shows of several surfaces at once: each value
// the surfaces share, or the mark that they differ, so that OK writes back
// only what the user entered or what all surfaces had anyway.
#pragma once

class CRSurfaceEditData
{
public:
    // States of a value: set while the surfaces agree (0 counts too), not
    // seen yet, or differing. A coded flag is its own state: 0 or 1 its
    // value, 2 and 3 the same two marks.
    enum : short { STATE_SET = 1, STATE_NONE = 2, STATE_DIFFERS = 3 };
    // The plane flag of a surface whose plane holds two or more surfaces.
    enum : short { PLANE_SHARED = 4 };

    void vReset();
    void vClearAdjust() { m_dAdjust = 0.0; }
    void vMerge(short nPlaneFlag, double dPitch, double dBaseHeight1, short nHeightP1, double dBaseHeight2,
                short nHeightP2, short nClipBaseLine, short nHeightTr, double dTextHeight, double dSlopeSymbol);
    void vMergeLouvreDim(double dValue);

    // True, with the value, while the surfaces agree on it.
    bool bGetPlaneFlag(short& nValue) const;
    bool bGetPitch(double& dValue) const { return bGet(m_pitch, dValue); }
    bool bGetBaseHeight1(double& dValue) const { return bGet(m_baseHeight1, dValue); }
    bool bGetHeightP1Flag(short& nValue) const { return bGetCoded(m_nHeightP1, nValue); }
    bool bGetBaseHeight2(double& dValue) const { return bGet(m_baseHeight2, dValue); }
    bool bGetHeightP2Flag(short& nValue) const { return bGetCoded(m_nHeightP2, nValue); }
    bool bGetClipBaseLine(short& nValue) const { return bGetCoded(m_nClipBaseLine, nValue); }
    bool bGetHeightTrFlag(short& nValue) const { return bGetCoded(m_nHeightTr, nValue); }
    bool bGetLouvreDim(double& dValue) const { return bGet(m_louvreDim, dValue); }
    bool bGetTextHeight(double& dValue) const { return bGet(m_textHeight, dValue); }
    bool bGetSlopeSymbol(double& dValue) const { return bGet(m_slopeSymbol, dValue); }
    double dGetAdjust() const { return m_dAdjust; }

    void vSetPlaneFlag(short nValue) { m_nPlaneFlag = nValue; }
    void vSetHeightP1Flag(short nValue) { m_nHeightP1 = nValue; }
    void vSetHeightP2Flag(short nValue) { m_nHeightP2 = nValue; }
    void vSetClipBaseLine(short nValue) { m_nClipBaseLine = nValue; }
    void vSetHeightTrFlag(short nValue) { m_nHeightTr = nValue; }
    void vSetPitch(double dValue) { vSet(m_pitch, dValue); }
    void vSetBaseHeight1(double dValue) { vSet(m_baseHeight1, dValue); }
    void vSetBaseHeight2(double dValue) { vSet(m_baseHeight2, dValue); }
    void vSetTextHeight(double dValue) { vSet(m_textHeight, dValue); }
    void vSetSlopeSymbol(double dValue) { vSet(m_slopeSymbol, dValue); }
    void vSetLouvreDim(double dValue) { vSet(m_louvreDim, dValue); }
    void vSetAdjust(double dValue) { m_dAdjust = dValue; }

private:
    struct Value
    {
        double d = 0.0;
        short nState = STATE_NONE;
    };
    static bool bGet(const Value& value, double& dValue);
    static bool bGetCoded(short nField, short& nValue);
    static void vSet(Value& value, double dValue);
    static void vMergeValue(Value& value, double dNew, double dTolerance);
    static void vMergeCoded(short& nField, short nNew);

    short m_nPlaneFlag = STATE_NONE;
    Value m_pitch;
    Value m_baseHeight1;
    short m_nHeightP1 = STATE_NONE;
    Value m_baseHeight2;
    short m_nHeightP2 = STATE_NONE;
    short m_nClipBaseLine = STATE_NONE;
    short m_nHeightTr = STATE_NONE;
    Value m_louvreDim;
    Value m_textHeight;
    Value m_slopeSymbol;
    double m_dAdjust = 0.0;
};
