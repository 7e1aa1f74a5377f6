// The common-value test of the multi-member property pages: a table of the
// numbered values, each with the way two trusses are compared.
#include "truss/Truss.h"

#include "loads/RTrussAuxData.h"

#include <cmath>
#include <vector>

namespace
{
// How a check compares: exact values (at the width the table gives) or
// decimals within a tolerance, which agree at exactly the tolerance.
struct CheckValue
{
    // The kind decides which value field below counts; the others keep their defaults. Values are
    // only comparable when they come from the same check number, since bAgree takes kind and
    // tolerance from its first argument alone.
    enum Kind { Exact, Near, Text, NearList } eKind = Exact;
    long long nValue = 0;
    double dValue = 0.0;
    double dTolerance = 0.0;
    CString strValue;
    std::vector<double> adValues;
};

CheckValue exact(long long n)
{
    CheckValue v;
    v.nValue = n;
    return v;
}
// Cuts the number to 16 bits before comparing, so 65537 and 1 count as equal. Use exact for values
// that need their full width.
CheckValue exact16(long long n) { return exact((short)n); }
// The tolerance travels with the value, so the table entry is the one place where it is set. Zero
// asks for equal doubles.
CheckValue near(double d, double dTolerance)
{
    CheckValue v;
    v.eKind = CheckValue::Near;
    v.dValue = d;
    v.dTolerance = dTolerance;
    return v;
}
// Lists agree when they are as long and agree place by place.
CheckValue nearList(const CArray<double, double>& aValues, double dTolerance)
{
    // The numbers are copied, so the reference list stays valid while later trusses are read.
    CheckValue v;
    v.eKind = CheckValue::NearList;
    v.dTolerance = dTolerance;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        v.adValues.push_back(aValues[i]);
    return v;
}
CheckValue text(const CString& str)
{
    CheckValue v;
    v.eKind = CheckValue::Text;
    v.strValue = str;
    return v;
}

bool bAgree(const CheckValue& a, const CheckValue& b)
{
    switch (a.eKind)
    {
    case CheckValue::Exact:
        return a.nValue == b.nValue;
    case CheckValue::Near:
        // With a tolerance of 0.1, 100.0 agrees with 100.05 but not with 100.2.
        return std::fabs(a.dValue - b.dValue) <= a.dTolerance;
    case CheckValue::Text:
        // CString compares case as well, so "A1" and "a1" are different marks.
        return a.strValue == b.strValue;
    case CheckValue::NearList:
        // The lengths must be compared first, because the loop uses a's length to index b. Two
        // empty lists agree.
        if (a.adValues.size() != b.adValues.size())
            return false;
        for (size_t i = 0; i < a.adValues.size(); ++i)
            if (std::fabs(a.adValues[i] - b.adValues[i]) > a.dTolerance)
                return false;
        return true;
    }
    return true;
}

// False for a number no page asks about: such checks always agree.
bool bGetCheckValue(CRTruss& t, int nCheck, CheckValue& v)
{
    // Turns a check number into the truss's value and its way of comparing. The numbers are a
    // contract with the callers and do not run in order throughout, so search the whole switch
    // before adding one. A number used twice does not compile.
    switch (nCheck)
    {
    case 1: v = near(t.m_Pnt[0].x, 0.1); return true;
    case 2: v = near(t.m_Pnt[0].y, 0.1); return true;
    case 3: v = near(t.m_Pnt[1].x, 0.1); return true;
    case 4: v = near(t.m_Pnt[1].y, 0.1); return true;
    case 5: v = exact16(t.nGetTypeIndex()); return true;
    case 6: v = exact16(t.m_nRefLine); return true;
    case 7: v = near(t.m_dWidth, 0.01); return true;
    case 8: v = exact16(t.m_nPlies); return true;
    case 9: v = text(t.m_strMark); return true;
    case 10: v = exact(t.nGetEndState(0)); return true;
    case 11: v = exact(t.nGetEndState(1)); return true;
    case 12: v = exact16(t.m_nMarkAlign); return true;
    case 13: v = exact16(t.m_nMarkSide); return true;
    case 14: v = near(t.m_dMarkHeight, 0.01); return true;
    case 15: case 16: case 17: case 18: case 19: case 20: case 21:
        // One entry serves seven text fields, and the check number itself selects the field.
        v = text(t.GetTextField(nCheck));
        return true;
    case 22: v = exact(t.m_nSetting11); return true;
    case 23: v = exact(t.m_bLoadCCActive); return true;
    case 24: v = near(t.m_dLoadCC, 0.01); return true;
    // Here the lower number stands for end 1 and the next one for end 0. The same holds for 46 and
    // 47, 50 and 51, and 99 and 100, while pairs such as 53 and 54 or 103 and 104 start with end
    // 0.
    case 25: v = near(t.m_dEndHeight[1], 0.01); return true;
    case 26: v = near(t.m_dEndHeight[0], 0.01); return true;
    case 27: v = exact(t.m_bEndFollowsLine[0]); return true;
    case 28: v = exact(t.m_bEndFollowsLine[1]); return true;
    case 30: v = near(t.m_dSideOffset, 0.01); return true;
    case 31: v = exact(t.bTypeNoActive()); return true;
    case 32: v = near(t.dGetMemberDepth(), 0.1); return true;
    case 33: v = text(t.m_strGroup); return true;
    // The general page's "Girder": the one girder flag, the return span's,
    // which the design files carry too.
    case 35: v = exact(t.m_bHasReturn); return true;
    case 36: v = exact16(t.m_nHipPolicy); return true;
    case 37: v = exact(t.m_bActLTReceiver); return true;
    case 38: v = exact(t.bGetEndOption(0)); return true;
    case 39: v = exact(t.bGetEndOption(1)); return true;
    case 40: v = exact(t.bTransferChamfer()); return true;
    case 41: v = exact(t.m_bMultiple); return true;
    case 42: v = exact16(t.m_nMultipleCount); return true;
    case 43: v = exact(t.bAllowsOverhangCutOff()); return true;
    case 44: v = exact(t.m_bOverhangActive); return true;
    case 45: v = near(t.m_dSpacing, 0.5); return true;
    case 46: v = exact16(t.m_nHeel[1]); return true;
    case 47: v = exact16(t.m_nHeel[0]); return true;
    case 48: v = near(t.m_dSupportLevel, 0.01); return true;
    case 50: v = exact16(t.m_nFitType[1]); return true;
    case 51: v = exact16(t.m_nFitType[0]); return true;
    case 52: v = exact(t.m_bSmallBuilding); return true;
    case 53: v = exact16(t.m_nStubSup[0]); return true;
    case 54: v = exact16(t.m_nStubSup[1]); return true;
    case 55: v = exact(t.m_bSupportLevelRelative); return true;
    // A truss without auxiliary data counts as 0, so it agrees with one whose flag is off.
    case 56: v = exact(t.m_pAux != nullptr ? t.m_pAux->m_bCutOff[0] : 0); return true;
    case 57: v = exact(t.m_pAux != nullptr ? t.m_pAux->m_bCutOff[1] : 0); return true;
    case 58: v = near(t.m_dAtticRoomWidth, 0.5); return true;
    case 59: v = near(t.m_dAtticRoomDim, 0.5); return true;
    case 60: v = exact16(t.m_nAtticRoom); return true;
    case 61: v = exact(t.m_nDormer); return true;
    case 62: v = exact(t.m_nExternalSupport); return true;
    case 63: v = exact(t.m_bDeadUplift); return true;
    case 64: v = near(t.m_dDeadUplift[0], 0.01); return true;
    case 65: v = near(t.m_dDeadUplift[1], 0.01); return true;
    case 66: v = exact16(t.m_nConstrDeadMode); return true;
    case 67: v = exact16(t.m_nParts); return true;
    case 74: v = exact16(t.nGetQuantity(false, 0)); return true;
    case 75: v = exact(t.bGetSarking()); return true;
    case 76: v = exact(t.m_bPlasterBoard); return true;
    case 77: v = near(t.m_dPlasterBoardLoad, 0.01); return true;
    case 78: v = exact16(t.m_nTreatment); return true;
    case 79: v = near(t.m_dRotation, 0.01); return true;
    case 80: v = near(t.m_dRotation2, 0.01); return true;
    case 83: v = exact16(t.m_nSplice); return true;
    case 84: v = near(t.m_dCeilPitch, 0.01); return true;
    case 85: v = exact(t.m_nDesignCase); return true;
    // The tolerance lies just under 0.05, so values 0.04 apart agree while values 0.05 apart do
    // not.
    case 86: v = near(t.m_dIntJoist, 0.0499999); return true;
    case 88: v = exact(t.m_bDesignCaseAuto); return true;
    case 93: v = exact16(t.m_nBuildingType); return true;
    case 94: v = exact16(t.m_nSplicePin); return true;
    case 95: v = exact(t.m_bAtticRoomVertical); return true;
    case 96: v = near(t.m_dAtticRoomVertical, 0.5); return true;
    case 98: v = exact(t.m_bStored319); return true;
    case 99: v = near(t.m_dFitValue[1], 0.01); return true;
    case 100: v = near(t.m_dFitValue[0], 0.01); return true;
    case 102: v = exact16(t.m_nJoistWebType); return true;
    case 103: v = exact16(t.m_nRaiseSup[0]); return true;
    case 104: v = exact16(t.m_nRaiseSup[1]); return true;
    case 105: v = exact(t.m_nDormerType[0]); return true;
    case 106: v = exact(t.m_nDormerType[1]); return true;
    // No tolerance at all: the two doubles must be equal.
    case 107: v = near(t.m_dRedPressValue, 0.0); return true;
    case 108: v = exact(t.m_nRedPress); return true;
    case 109: v = exact16(t.m_nEndType[0]); return true;
    case 110: v = exact16(t.m_nEndType[1]); return true;
    case 111: v = exact16(t.m_nProductionSet); return true;
    case 112: v = near(t.m_dPanelHeight, 0.1); return true;
    case 114: v = exact16(t.nGetWallPlates()); return true;
    case 115: v = exact(t.bGetRotatedTopChord()); return true;
    case 116: v = near(t.dGetStudSpacing(), 0.1); return true;
    case 117: v = exact16(t.nGetRotatedTopChordSide()); return true;
    case 118: v = exact16(t.nGetLintelPlace()); return true;
    case 119: v = exact(t.bGetNogginsActive()); return true;
    case 120: v = near(t.dGetNogginFirst(), 0.1); return true;
    case 121: v = near(t.dGetNogginSpacing(), 0.1); return true;
    case 122: v = near(t.m_dEndValue[0], 0.1); return true;
    case 123: v = near(t.m_dEndValue[1], 0.1); return true;
    case 124: v = exact16(t.m_nEndDetail[0]); return true;
    case 125: v = exact16(t.m_nEndDetail[1]); return true;
    case 127: v = exact16(t.nGetStudLayout()); return true;
    case 144: v = exact16(t.nGetCornerType(0)); return true;
    case 145: v = exact16(t.nGetCornerType(1)); return true;
    case 146: v = near(t.dGetCornerDimension(0), 0.1); return true;
    case 147: v = near(t.dGetCornerDimension(1), 0.1); return true;
    // Only the first load value is compared. An empty list counts as 0.0 and so agrees with a list
    // that starts with zero.
    case 151: v = near(t.m_aLoadValues.GetSize() > 0 ? t.m_aLoadValues[0] : 0.0, 0.01); return true;
    case 152: v = exact(t.nGetCreateReductions()); return true;
    case 153: v = exact16(t.nGetBottomPlates()); return true;
    case 154: v = exact(t.bGetBottomPlateTreated()); return true;
    case 155: v = exact(t.bGetOverlappingCorner()); return true;
    case 156: v = near(t.dGetReductionPerpendicular(), 0.1); return true;
    case 157: v = near(t.dGetReductionSloping(), 0.1); return true;
    case 113: v = near(t.m_dTankLoad, 0.01); return true;
    case 126: v = exact(t.m_bUseHoistLoads); return true;
    case 133: v = exact16(t.m_nGableWind); return true;
    case 135: v = exact(t.m_nRafterEnd[0]); return true;
    case 136: v = exact(t.m_nRafterEnd[1]); return true;
    case 143: v = exact16(t.m_nSetting291); return true;
    case 150: v = text(t.m_strSetting22); return true;
    case 158: v = near(t.m_dSetting137[0], 0.01); return true;
    case 159: v = near(t.m_dSetting137[1], 0.01); return true;
    case 160: v = near(t.m_dSetting138[0], 0.01); return true;
    case 161: v = near(t.m_dSetting138[1], 0.01); return true;
    case 167: v = exact(t.m_nHornDistance); return true;
    case 169: v = text(t.m_strLadderGrade); return true;
    case 170: v = exact(t.m_nLadderTimberWidth); return true;
    case 171: v = exact(t.m_nLadderTimberHeight); return true;
    case 172: v = exact16(t.m_nLadderRafters); return true;
    case 174: v = near(t.m_dNoggingCentres, 0.1); return true;
    case 176: v = near(t.m_dLadderPitch, 0.1); return true;
    case 177: v = near(t.m_dLadderSpan, 0.1); return true;
    case 178: v = near(t.m_dLadderOverhang, 0.1); return true;
    case 179: v = exact(t.m_bSingleChaseVertical); return true;
    case 180: v = exact16(t.m_nWebStrengthening[0]); return true;
    // End 0 can stand for the whole truss, because bIdentical has already rejected trusses whose
    // two ends differ. Check 182 relies on the same step.
    case 181: v = near(t.m_dSupportHeight[0], 0.1); return true;
    case 183: v = exact(t.m_bPlateAllVertical); return true;
    case 184: v = nearList(t.m_adInterNogginDist, 0.1); return true;
    case 182: v = exact16(t.m_nSupportType[0]); return true;
    case 186: v = exact16(t.m_bGirderFixing); return true;
    // v is left untouched here, so it must not be used after a false result.
    default: return false;
    }
}

// The heel checks only look at standard trusses (family 0, not variant 4).
bool bTakesPart(const CRTruss& t, int nCheck)
{
    // A truss that takes no part is passed over, neither agreeing nor disagreeing, so a mixed
    // selection is judged by its standard trusses alone.
    if (nCheck != 46 && nCheck != 47)
        return true;
    return t.m_Type.m_nFamily == 0 && t.m_Type.m_nVariant != 4;
}

// Support heights and wall types are compared per truss only when both of
// its ends hold the same value.
bool bEndsAgree(const CRTruss& t, int nCheck)
{
    // The tolerance is the one the table uses for check 181, so the ends of a truss are held to
    // the same measure as two trusses. Change them together.
    if (nCheck == 181)
        return std::fabs(t.m_dSupportHeight[0] - t.m_dSupportHeight[1]) <= 0.1;
    if (nCheck == 182)
        return t.m_nSupportType[0] == t.m_nSupportType[1];
    return true;
}
}

// Tells whether all trusses in the list share one value for a check. The first truss that takes
// part supplies the reference, and each later one is compared with it, not with its neighbour. The
// order can therefore matter: with a tolerance of 0.1, the values 0, 0.08 and 0.16 fail at the
// last one, while 0.08, 0 and 0.16 pass. A null or empty list counts as identical.
bool CRTruss::bIdentical(int nCheck, CObArray* pTrusses)
{
    if (pTrusses == nullptr)
        return true;
    bool bHaveReference = false;
    CheckValue reference;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        // The cast is unchecked, so the list must hold nothing but trusses.
        CRTruss* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(i));
        // Only these checks meet empty entries; an empty entry never agrees.
        if ((nCheck == 181 || nCheck == 182 || nCheck == 186) && (pTruss == nullptr || !bEndsAgree(*pTruss, nCheck)))
            return false;
        if (!bTakesPart(*pTruss, nCheck))
            continue;
        CheckValue value;
        // An unknown number ends the test at the first truss, as it would be unknown for the
        // others too.
        if (!bGetCheckValue(*pTruss, nCheck, value))
            return true;
        if (!bHaveReference)
        {
            reference = value;
            bHaveReference = true;
        }
        else if (!bAgree(reference, value))
            return false;
    }
    // Also reached when no truss took part, for instance a heel check on a list without standard
    // trusses.
    return true;
}

// The opposite sense to bAgree: true means different. The values are compared without a tolerance,
// so lists that nearList would accept, such as 600.0 against 600.05 at 0.1, differ here.
bool bDoubleListsDiffer(const CArray<double, double>& a, const CArray<double, double>& b)
{
    // Equal lengths are settled first, so the loop can index both lists with a's size. Two empty
    // lists do not differ.
    if (a.GetSize() != b.GetSize())
        return true;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return true;
    return false;
}
