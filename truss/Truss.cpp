/*
 * Sets up, measures and tears down a truss, and turns its type and the project's settings into
 * fields. Both constructors copy the project's records first, then run the same chain: built-in
 * values, defaults by type, document settings, load arrays. Each step reads what an earlier one
 * left, so the order matters, and so does setting the type before the defaults. The geometry
 * methods build on one angle and one reference offset, from which the side points and centre line
 * are moved in plan. The destructor undoes the links to the pair, the design run, the parts and
 * the load partners.
 */
#include "truss/Truss.h"
#include "truss/BeamProfiles.h"
#include "truss/TrussPair.h"
#include "truss/TrussRemovalBurst.h"
#include "core/GeomFunc.h"
#include "core/GeomTurns.h"
#include "trussdata/RChord.h"
#include "trussedit/RPlate.h"

#include "loads/RTimeCase.h"

#include "app/DesignRunRecord.h"
#include "app/KapDoc.h"
#include "app/ProjectFileHead.h"
#include "bracing/RBraceSettings.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussTypeValue.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "runtime/Guard.h"
#include "trussdata/RFormats.h"
#include "trussprops/RPricing.h"
#include "trussprops/RTrussAttic.h"
#include "views/DegMath.h"

#include <cmath>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CRTruss, CRMeasObj, 0)
IMPLEMENT_SERIAL(CRIDTruss, CObject, 1)
IMPLEMENT_SERIAL(CRJoistSOP, CRMeasObj, 1)

namespace kvtruss
{
// What the attic property page offers before anything is set.
constexpr int nAtticApplyLimit = 1;
// Stands in when no project is active: entry 0 and entry 1 fill the two instantaneous limits. With
// a project, settings 362 and 364 are read instead.
constexpr int anAtticLimit[2] = {14, 333};

int nRounded(double d) { return nRoundedHalfUp(d); }

// The point moved in plan by the distance in the direction; z stays.
CGPoint ptMoved(const CGPoint& p, double dDist, double dAngle)
{
    // The angle is in degrees. Moving (0, 0) by 100 at 90 degrees gives (0, 100), and a negative
    // distance goes the opposite way.
    double c = 0.0, s = 0.0;
    vCosSinDeg(dAngle, c, s);
    return CGPoint(p.x + dDist * c, p.y + dDist * s, p.z);
}

// Whether the active document's code is one of the board-lined code groups.
bool bIsBoardCode() { return bIsCodeFO(-2) || bIsCodeMP(-2); }
}

CRTrussAr::CRTrussAr(const CRTrussAr& src) : CRObAr()
{
    // The base is built empty, so the elements have to be brought over by Copy, and the names,
    // which are a separate array, by a copy of their own.
    m_aNames.Copy(src.m_aNames);
    Copy(src);
}

CRTrussAr& CRTrussAr::operator=(const CRTrussAr& src)
{
    if (this != &src)
    {
        m_aNames.Copy(src.m_aNames);
        Copy(src);
    }
    return *this;
}

void CRTruss::vInitBuiltIns()
{
    // Without an active project this value stands; with one, vInitDefaults replaces it from the
    // project's settings.
    m_bPlasterBoard = kvtruss::bIsBoardCode() ? 1 : 0;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        m_nBuildingType = pDoc->pGetCommon()->nGetInt(205);
        m_dUKValue = pDoc->pGetCommon()->dGetReal(89);
    }
}

// The active project's records are copied as the members are made, as the
// project's own constructor below does: every truss a project file holds is
// made this way before its read, and building the built-in records first
// only to overwrite them was a good part of reading a house.
CRTruss::CRTruss()
    : m_DeadLoad(pGetActiveDoc() != nullptr ? *pGetActiveDoc()->pGetDeadLoad() : CRDeadLoad()),
      m_LiveLoad(pGetActiveDoc() != nullptr ? *pGetActiveDoc()->pGetLiveLoad() : CRLiveLoad()),
      m_Bracing(pGetActiveDoc() != nullptr ? *pGetActiveDoc()->pGetBracing() : CRBracing()),
      m_Dimensions(pGetActiveDoc() != nullptr ? *pGetActiveDoc()->pGetDimensions() : CRDimensions()),
      m_pAux(new CRTrussAuxData(this))
{
    // Both constructors report the new truss here and the destructor reports its end, so a further
    // constructor has to make this call too.
    vTrussMade(this);
    vInitBuiltIns();
    vInitDefaults();
    if (CKapDoc* pDoc = pGetActiveDoc())
        vApplyDocumentSettings(*pDoc, true);
    // Without an active project the defaults above leave the arrays empty;
    // every member keeps at least their first elements.
    vEnsureLoadArrays();
}

// The project's records are copied as the members are made: made with the
// built-in defaults first, they would be thrown away at once.
CRTruss::CRTruss(CKapDoc* pDoc, int nTypeIndex)
    : m_DeadLoad(*pDoc->pGetDeadLoad()), m_LiveLoad(*pDoc->pGetLiveLoad()), m_Bracing(*pDoc->pGetBracing()),
      m_Dimensions(*pDoc->pGetDimensions()), m_pAux(new CRTrussAuxData(this))
{
    vTrussMade(this);
    vInitBuiltIns();
    const CRCommon& c = *pDoc->pGetCommon();
    // Bookmarks, undo and the design files find a truss again by its id.
    m_nUniqueId = pDoc->nNextTrussId();
    // The type must be known before f and v are read below, and before vInitDefaults and
    // vApplyDocumentSettings, which choose values by it.
    vSetTypeIndex(nTypeIndex);
    m_CodeSettings.vInitFromCommon(c);
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    const bool bDormerTruss = f == 0 && v == 6;
    // This is the width of the type itself. The plank branch further down uses it as a depth and
    // then puts another width in its place.
    m_dWidth = dGetTrussTypeValue(pDoc, f, v);

    if (f == 9 && v == 0)
    {
        m_nMarkAlign = 1;
        m_nMarkSide = 0;
    }
    else
    {
        m_nMarkAlign = c.nGetInt(0);
        m_nMarkSide = c.nGetInt(10);
    }
    m_dMarkHeight = c.dGetReal(4);
    // A height given for the type wins over the general one from setting 4, but just when it is
    // above zero, so a stored 0 leaves the general height in force.
    if (const CRFormats* pFormats = pDoc->pGetFormats(); pFormats != nullptr && pFormats->dGetTypeValue(f, v) > 0.0)
        m_dMarkHeight = pFormats->dGetTypeValue(f, v);

    m_dEndHeight[0] = m_dEndHeight[1] = c.dGetReal(8);
    m_nSetting14 = c.nGetInt(14);
    m_dLoadCC = f == 4 ? 1000.0 : c.dGetReal(9);
    // Integer and real settings are numbered apart: nGetInt(74) is this switch, while dGetReal(74)
    // further down is another value. The same holds for 162 and 146, so the getter must be kept
    // with the number.
    m_bEndOption[0] = m_bEndOption[1] = bDormerTruss ? 0 : c.nGetInt(74) != 0;
    m_bActLTReceiver = f == 3 || f == 9 ? 0 : c.nGetInt(72);
    m_bSetting125 = c.nGetInt(125);
    m_nLoadSign = c.nGetInt(162);
    m_bAllowCutOff = c.nGetInt(101) != 0;
    m_bHipType = c.nGetInt(102) != 0;
    m_nEndCut[0] = m_nEndCut[1] = c.nGetInt(124);
    m_dSetting74[0] = m_dSetting74[1] = c.dGetReal(74);
    // Family 5 does not read setting 180: flag 8 for variant 2, or flag 9 for the other variants,
    // gives 3 when set and 0 when not.
    if (f == 5)
        m_nSetting180 = c.bGetFlag(v == 2 ? 8 : 9) ? 3 : 0;
    else
        m_nSetting180 = c.nGetInt(180);
    m_nSetting212 = c.nGetInt(212);
    m_dCeilPitch = c.dGetReal(70);
    m_nSetting291 = c.nGetInt(291);
    m_nStubSup[0] = m_nStubSup[1] = c.nGetInt(126);
    m_dSupportLevel = c.dGetReal(60);
    m_nHeel[0] = m_nHeel[1] = bDormerTruss ? 0 : c.nGetInt(163);
    m_dSetting137[0] = m_dSetting137[1] = c.dGetReal(137);
    m_dSetting138[0] = m_dSetting138[1] = c.dGetReal(138);
    m_dAtticRoomWidth = c.dGetReal(62);
    m_dAtticRoomDim = c.dGetReal(63);
    m_nAtticRoom = c.nGetInt(146);
    m_bSetting213 = c.nGetInt(213) != 0;
    m_dSetting72[0] = m_dSetting72[1] = c.dGetReal(72);
    m_nDormer = c.nGetInt(147);
    m_nJoistWebType = c.nGetInt(231);
    vTakeBoardSettings(c);

    // This resets fields such as m_nHipPolicy to 0 and m_bEndFollowsLine to 1, so the special
    // cases for level timbers and hips have to come after it. It reads the active project, not
    // pDoc, and overwrites values set above that it also sets, such as settings 137 and 138.
    vInitDefaults();
    vApplyDocumentSettings(*pDoc, true);

    m_dSideOffset = 0.0;
    if (f == 1 || (f == 2 && v != 2))
    {
        // The design code's own switches are for trusses, not for steel.
        m_CodeSettings.vSetActive(false);
        // Replaces the sign taken from setting 162 above, so a steel member has load sign 1
        // whatever the project says.
        vSetLoadSign(1);
    }
    else if (f == 3)
    {
        // A plank's depth is its type's width; the plank lies flat at the
        // project's plank width.
        const int nDepth = int(m_dWidth);
        // A record copied from the project may lack item 0, in which case the entry is added
        // instead of changed.
        if (m_Dimensions.bHasItem(0))
            m_Dimensions.vSetDim(0, nDepth);
        else
            m_Dimensions.vAddEntry(0, 0, nDepth, CString(), 0, 0, CString());
        // Must follow the reading of nDepth. With a type width of 38 and a setting 21 of 200,
        // dimension 0 becomes 38 and the width 200.
        m_dWidth = c.dGetReal(21);
    }
    else if (f == 4)
        m_dLadderSpacing = c.dGetReal(27);
    else
        m_dLadderSpacing = 0.0;

    if (m_Type.bIsLevelTimber())
    {
        // Level timbers take their end height from setting 2 in place of setting 8, and their ends
        // stop following the line.
        m_dEndHeight[0] = m_dEndHeight[1] = c.dGetReal(2);
        m_bEndFollowsLine[0] = m_bEndFollowsLine[1] = 0;
    }
    if (bIsUKCode(pDoc->eDesignCode) && m_Type.bIsHipOrHipCorner())
        m_nHipPolicy = 1;
    // A project that is sarked sarks every member put into it.
    if (const CRBraceSettings* pBraceSettings = pDoc->pGetBraceSettings())
        m_pAux->m_bSarking = pBraceSettings->m_bSarking ? 1 : 0;
    if (kvtruss::bIsBoardCode())
        vSetPlasterBoardDefault(f, v, 1);

    m_nSetting174 = c.nGetInt(174);
    m_nProductionSet = 1;
    m_nRedPress = 0;
    m_dRedPressValue = 0.0;
    // Read again from pDoc, because vInitBuiltIns took this value and the building type from the
    // active project, which need not be the same one.
    m_dUKValue = c.dGetReal(89);
    m_nBuildingType = c.nGetInt(205);
    m_nGableWind = 0;
    m_nStored340 = 0;
    m_strStored340.Empty();
    m_strStored368.Empty();
    m_dRotation = f == 4 ? 90.0 : 0.0;
    m_dRotation2 = 0.0;
    m_nRaiseSup[0] = m_nRaiseSup[1] = c.nGetInt(235);
    m_dDormerNotch = 0.0;

    if (f == 8)
    {
        for (int i = 0; i < 2; ++i)
        {
            // Settings 243 and 244 hold the codes of ends 0 and 1. The flag needs setting 250 to
            // be non-zero and a code other than 2 and 4: with 250 at 1, code 3 gives flag 1 and
            // type 2, while code 4 gives flag 0 and the same type 2.
            const int nCode = c.nGetInt(243 + i);
            m_bEndFlag[i] = c.nGetInt(250) != 0 && nCode != 2 && nCode != 4;
            m_nEndType[i] = nJoistEndTypeFromCode(nCode);
        }
        // The numbers run against the ends here: end 0 reads 270 and end 1 reads 269.
        m_nRafterEnd[0] = c.nGetInt(270);
        m_nRafterEnd[1] = c.nGetInt(269);
    }
    else
    {
        m_bEndFlag[0] = m_bEndFlag[1] = 0;
        m_nEndType[0] = m_nEndType[1] = 0;
        m_nRafterEnd[0] = 0;
        m_nRafterEnd[1] = 1;
    }
    m_bRovingLoad = c.bGetFlag(5);
    // Elements 1 and 2 of the load values come from m_dLoadValue, so vApplyDocumentSettings has to
    // have run by now.
    vEnsureLoadArrays();
    vSetViewMask();
    // The project's prices apply to the new truss until it is given its own.
    if (const CRPricingDefaults* pPricing = pDoc->pGetPricing())
        for (int i = 0; i < CRPricingDefaults::nTypes && i < m_pAux->m_aPricing.GetSize(); ++i)
        {
            // The loop stops at the shorter of the two lists, so neither the project's defaults
            // nor the truss's pricing array is read past its end.
            const CRPricing& price = *pPricing->pGetAt(i);
            m_pAux->m_aPricing[i] = CRTrussPricingEntry{BYTE(price.m_bActive ? 1 : 0), price.m_dValue, price.m_nType};
        }
    if (const CRFloorTrussData* pDefaults = pDoc->pGetFloorTrussDefaults())
        m_pAux->m_FloorTruss = *pDefaults;
    if (const CRSteelBeamPlate* pPlate = pDoc->pGetDefaultSteelBeamPlate())
        m_pAux->m_SteelBeamPlate.vCopyFrom(*pPlate);

    // Steel members come in the sizes the design program stocks; without its
    // lists the type's own width stands.
    if (f == 1 || f == 2)
    {
        CRBeamProfileAr aProfiles;
        vGetBeamProfiles(aProfiles, f == 1);
        if (!aProfiles.empty())
        {
            // The first profile in the list serves as the starting size: its depth goes to
            // dimension 2, and its width replaces the type's own width.
            m_Dimensions.vSetDim(2, aProfiles[0].m_nDepth);
            m_dWidth = aProfiles[0].m_nWidth;
        }
    }
}

CRTruss::~CRTruss()
{
    vTrussDestroyed(this);
    // The first truss owns its pair; a top hat that goes first leaves the
    // pair without a second truss.
    if (bIsPairFirst())
    {
        // The second truss lets go of the pair before the pair is deleted; otherwise its own
        // destructor would look into freed memory.
        if (CRTruss* pSecond = m_pPair->pGetSecond())
            pSecond->m_pPair = nullptr;
        delete m_pPair;
    }
    else if (bIsPairSecond())
        m_pPair->vForgetSecond();
    m_pPair = nullptr;
    // A running automatic design must not hand a later truss this one's supports.
    vForgetDesignRunTruss(this);
    vDeleteInfillSections();
    vDeleteParts();
    if (m_pAux != nullptr)
    {
        // The trusses this one exchanged loads with must not keep pointing at it.
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            // The partners are asked for while m_pAux still exists, since it is the one that knows
            // them. The document queues the removal, so without an active document no link is
            // removed here.
            CObArray aTakers;
            m_pAux->vGetLoadLinkPartners(aTakers);
            if (aTakers.GetSize() > 0)
                pDoc->vQueueLoadLinkRemoval(this, aTakers);
        }
        delete m_pAux;
    }
}

void CRTruss::vDeleteParts()
{
    // The truss owns its chords and plates. Emptying each array after the deletes makes a second
    // call harmless, as there is nothing left to delete.
    for (CObArray* pParts : {&m_aChords, &m_aPlates})
    {
        for (INT_PTR i = 0; i < pParts->GetSize(); ++i)
            delete pParts->GetAt(i);
        pParts->RemoveAll();
    }
}

void CRTruss::vReparseParts(int nVariant)
{
    // An element that is null or of another class is passed over, because dynamic_cast gives null
    // for both. The results of the parses are not looked at.
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
            pChord->bParseLine(nVariant);
    for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
        if (auto* pPlate = dynamic_cast<CRPlate*>(m_aPlates[i]))
            pPlate->bParse(nVariant);
}

// The answer depends on the first argument alone: 0 is editable, any other value is not.
int CRTruss::bIsEditablePnt(int nFirst, int) { return nFirst == 0; }

double CRTruss::dGetAngle()
{
    // The 3D window's render thread draws trusses while the framework's
    // thread measures them: only the framework's thread keeps the memo, so
    // neither reads the other's half-written angle.
    if (!bAsksArrayVersions())
        return ::dGetAngle(m_Pnt[0], m_Pnt[1]);
    SAngleMemo& m = m_AngleMemo;
    // The memo keeps the two end points it was worked out from and compares them on each call.
    // Code that moves m_Pnt directly therefore needs no call to drop the old angle.
    if (!m.bKnown || !bSameBits(m.a, m_Pnt[0]) || !bSameBits(m.b, m_Pnt[1]))
        m = {true, m_Pnt[0], m_Pnt[1], ::dGetAngle(m_Pnt[0], m_Pnt[1])};
    return m.dAngle;
}

double CRTruss::dGetFitValue(int i) const
{
    // An index other than 0 and 1 gives 0.0 instead of reading past the two ends.
    if (bCheckFailed(i == 0 || i == 1))
        return 0.0;
    return m_dFitValue[i];
}

int* CRTruss::pGetFitType(int i)
{
    // The pointer leads into the truss itself, so a write through it changes the fit type. A bad
    // index leads to end 0, and such a write would land there.
    if (bCheckFailed(i == 0 || i == 1))
        return &m_nFitType[0];
    return &m_nFitType[i];
}

namespace kvtrusstype
{
const CRFormats* pCatalogue(CKapDoc* pDoc)
{
    // Null means the active project. The result is still null when there is no project or it has
    // no catalogue, and callers test for that.
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
}
} // namespace kvtrusstype

void CRTruss::vSetTypeIndex(int nIndex)
{
    const CRFormats* pFormats = kvtrusstype::pCatalogue(nullptr);
    // The index counts through the active project's catalogue. Without a catalogue, or with an
    // index outside it, the fixed flat numbering below decides.
    if (pFormats != nullptr && nIndex >= 0 && nIndex < pFormats->nGetTypeCount())
    {
        int nFamily = 0, nVariant = 0;
        pFormats->vGetTypePos(nIndex, nFamily, nVariant);
        m_Type = CRTrussType(short(nFamily), short(nVariant));
        return;
    }
    bGetTypeOfFlatIndex(nIndex, m_Type.m_nFamily, m_Type.m_nVariant);
}

int CRTruss::nGetTypeIndex(CKapDoc* pDoc) const
{
    const CRFormats* pFormats = kvtrusstype::pCatalogue(pDoc);
    if (pFormats == nullptr)
        return nGetFlatTypeIndex(m_Type.m_nFamily, m_Type.m_nVariant);
    // A variant the catalogue does not hold for this family gives -1. The catalogue here is that
    // of pDoc, while vSetTypeIndex reads the active project's, so an index should go back only
    // while both are the same.
    if (m_Type.m_nVariant < 0 || m_Type.m_nVariant >= pFormats->nGetVariantCount(m_Type.m_nFamily))
        return -1;
    return pFormats->nGetFlatIndex(m_Type.m_nFamily, m_Type.m_nVariant);
}

void CRTruss::vSetViewMask()
{
    // The two timber branches add a bit and keep those already set; the first and last branches
    // replace the whole mask. The last one gives 3, or 7 for a truss with a dormer.
    if (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 9)
        m_nViewMask = 4;
    else if (m_Type.bIsLevelTimber())
        m_nViewMask |= 2;
    else if (m_Type.bIsRoofPlaneTimber())
        m_nViewMask |= 1;
    else
        m_nViewMask = bHasDormer() ? 3 | 4 : 3;
}

void CRTruss::vSetLoadSign(int nSign)
{
    // A sign outside -1 to 1 is ignored and the former one stays.
    if (nSign >= -1 && nSign <= 1)
        m_nLoadSign = nSign;
}

void CRTruss::vSetPlasterBoardDefault(int, int, int nSwitch)
{
    // Any switch but 1 turns the board off and clears its load as well. Turning it on leaves the
    // load as it is.
    if (nSwitch != 1)
    {
        m_bPlasterBoard = 0;
        m_dPlasterBoardLoad = 0.0;
        return;
    }
    // The family and variant come from the truss's own type; the two arguments before the switch
    // are not used.
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if (f == 5)
    {
        // In family 5 the listed variants can turn the board on but none turns it off, and an
        // unlisted one keeps the former value. Family 2 differs: it sets the board either way.
        switch (v)
        {
        case 0:
            if (m_nDormer == 1)
                m_bPlasterBoard = 1;
            break;
        case 1: case 3: case 7: case 8: case 9: case 15: case 16: m_bPlasterBoard = 1; break;
        case 6:
            if (bIsCodeMP(-2))
                m_bPlasterBoard = 1;
            break;
        default: break;
        }
    }
    else if (f == 2)
        m_bPlasterBoard = v == 3 ? 1 : 0;
    else if (m_nDormer != 1)
        m_bPlasterBoard = 1;
}

void CRTruss::vTakeBoardSettings(const CRCommon& c)
{
    for (int i = 0; i < 3; ++i)
    {
        // Reads real settings 146 to 148 for the chip board and 149 to 151 for the plaster board,
        // rounded because the fields are whole numbers.
        m_nChipBoard[i] = kvtruss::nRounded(c.dGetReal(146 + i));
        m_nPlasterBoardLimits[i] = kvtruss::nRounded(c.dGetReal(149 + i));
    }
}

// Works in two parts: fixed starting values first, some chosen by the family, then either built-in
// values or the active project's settings. The type has to be set beforehand, and anything a
// caller wants to differ has to be written afterwards.
void CRTruss::vInitDefaults()
{
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    m_nDesignState = 0;
    m_nMacroCode = m_nMarkState = m_nDesignCase = m_nOpeningMode = m_nHorWeb = 0;
    m_bPlanOutlineValid = 0;
    m_nPlanOutlineCount = 0;
    m_bMoving = 0;
    m_nCompareValue = 0;
    m_bStored429 = 0;
    m_nHipPolicy = 0;
    m_nPlies = 1;
    m_nParts = 1;
    m_bStored186 = m_bChordSideFlag = m_bUseHoistLoads = m_bDesignCaseAuto = m_bActLTSource = 1;
    m_nRefLine = f == 4 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
    {
        m_pEndObject[i] = nullptr;
        m_nEndIndex[i] = m_nEndCode[i] = 0;
        m_nEndState[i] = 0;
        m_bEndFollowsLine[i] = 1;
        m_dEndLength[i] = 0.0;
        m_nDormerType[i] = 0;
        m_dDormerDim[i] = 0.0;
        m_dBearingOffset[i] = 0.0;
    }
    m_dSideOffset = m_dOriginHeight = m_dStartExtension = m_dIntJoist = m_dBCInset = 0.0;
    m_bHasReturn = m_bMultiple = 0;
    m_nMultipleCount = 0;
    m_bSupportLevelRelative = 0;
    m_nOriginMode = -1;
    m_bTransferChamfer = 1;
    m_nStoredChamfer = 0;
    m_nSystemFamily = m_nQuantity = m_nStored270 = -1;
    m_dSysSpan = m_dSysPitchL = m_dSysPitchR = m_dSysOverhangL = m_dSysOverhangR = 0.0;
    m_dSysHeelHeightL = m_dSysHeelHeightR = m_dSysSupWidthL = m_dSysSupWidthR = 0.0;
    m_dSysCantL = m_dSysCantR = m_dSysHornL = m_dSysHornR = m_dSysReturnSpan = 0.0;
    m_dSysPitchBCL = m_dSysPitchBCR = 0.0;
    m_bSysFrenchHeelL = m_bSysFrenchHeelR = m_bSysOverhangSupL = m_bSysOverhangSupR = 0;
    m_bSysExtBCL = m_bSysExtBCR = 0;
    m_strSystemTruss.Empty();
    m_strLadderGrade.Empty();
    m_dSpacing = m_dNoggingCentres = m_dInterNogginWidth = 600.0;
    m_nAtticHat = -1;
    m_bAutoLadderCount = m_bLadderMatch = 1;
    m_bStored319 = f == 3 ? 1 : 0;
    m_nLadderTimberWidth = m_nLadderTimberHeight = 0;
    m_nLadderRafters = 1;
    m_bCreateNogging = m_bLadderFollow = 1;
    m_bLadderHorTC = 1;
    m_bInterNoggin = m_bInterNogginStaggered = m_bInterNogginCentre = 0;
    m_nSpanLimitSB = 2001;
    m_nSpanLimitTwoSB = 5001;
    m_nWebStrengthening[0] = 1;
    m_dLadderPitch = m_dLadderSpan = m_dLadderOverhang = 0.0;
    m_bUseLMWebs = m_bBottomToTopWebbing = m_bAlternateWeb = m_nInternalSupportType = m_nAddThinWebs = 0;
    m_bSingleChaseVertical = m_bPlateAllVertical = m_bGirderFixing = m_bMultiWebBlocks = 0;
    m_nHornDistance = 35;
    m_dDormerNotchTol = 0.0;
    m_nExternalSupport = f == 9 ? 1 : 0;
    for (double& d : m_dSetting100)
        d = 0.0;

    // Without an active project the built-in values below are used and the method returns early,
    // so the part after this block can rely on having a project.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
    {
        m_dPanelHeight = 1000.0;
        m_nSetting265 = 0;
        m_nSetting257 = m_nSetting306 = 1;
        m_bFlag18 = m_bSetting307 = m_bFlag17 = m_bSetting258 = m_bSetting262 = 0;
        m_dSetting127 = m_dSetting136 = 0.0;
        m_nSetting260 = m_nSetting261 = 0;
        m_dSetting92 = m_dSetting93 = 800.0;
        m_dSetting91 = 600.0;
        m_nEndValue2[0] = m_nEndValue2[1] = 0;
        for (int i = 0; i < 2; ++i)
        {
            m_dEndValue[i] = m_dSetting110[i] = 0.0;
            m_nEndDetail[i] = 1;
            m_dSetting137[i] = m_dSetting138[i] = 0.0;
            m_nInstantaneousLimit[i] = short(kvtruss::anAtticLimit[i]);
        }
        for (int i = 0; i < 3; ++i)
        {
            m_nChipBoard[i] = CRTrussAttic::nGetDefault(146 + i);
            m_nPlasterBoardLimits[i] = CRTrussAttic::nGetDefault(149 + i);
        }
        m_bApplyInstantaneousLimit = kvtruss::nAtticApplyLimit != 0;
        // A fresh settings record supplies its own built-in values for the two fit fields, so they
        // need not be repeated here as numbers.
        const CRCommon fresh;
        m_nFitType[0] = m_nFitType[1] = fresh.nGetInt(353);
        m_dFitValue[0] = m_dFitValue[1] = fresh.dGetReal(162);
        return;
    }

    const CRCommon& c = *pDoc->pGetCommon();
    m_nSetting333 = c.nGetInt(333);
    // Family 9 reads its panel height from setting 88 and family 10 from 98; other families get
    // 1000.
    m_dPanelHeight = f == 9 ? c.dGetReal(88) : f == 10 ? c.dGetReal(98) : 1000.0;
    // This one variant does not follow the project: its seven fields get the same values as they
    // have without an active project.
    if (f == 9 && v == 1)
    {
        m_nSetting265 = 0;
        m_nSetting257 = m_nSetting306 = 1;
        m_bSetting258 = m_bSetting307 = m_bFlag18 = m_bFlag17 = 0;
    }
    else
    {
        m_nSetting265 = c.nGetInt(265);
        m_nSetting257 = c.nGetInt(257);
        m_nSetting306 = c.nGetInt(306);
        m_bSetting258 = c.nGetInt(258) != 0;
        m_bSetting307 = c.nGetInt(307) != 0;
        m_bFlag18 = c.bGetFlag(18);
        m_bFlag17 = c.bGetFlag(17);
    }
    m_dSetting127 = c.dGetReal(127);
    m_dSetting136 = c.dGetReal(136);
    m_nSetting260 = c.nGetInt(260);
    m_nSetting261 = c.nGetInt(261);
    m_bSetting262 = c.nGetInt(262) != 0;
    m_dSetting92 = c.dGetReal(92);
    m_dSetting93 = c.dGetReal(93);
    m_dSetting91 = c.dGetReal(91);
    m_nEndValue2[0] = m_nEndValue2[1] = 0;
    for (int i = 0; i < 2; ++i)
    {
        m_dEndValue[i] = c.dGetReal(94);
        m_nEndDetail[i] = 1;
        m_dSetting110[i] = c.dGetReal(110);
        m_dSetting137[i] = c.dGetReal(137);
        m_dSetting138[i] = c.dGetReal(138);
    }
    for (int i = 0; i < 5; ++i)
        m_dSetting100[i] = c.dGetReal(100 + i);
    // Just the value 1 switches these two on; a stored 2 counts as off, unlike the settings tested
    // against 0.
    m_bUseLMWebs = c.nGetInt(326) == 1;
    m_bBottomToTopWebbing = c.nGetInt(327) == 1;
    m_bAlternateWeb = c.bGetFlag(30);
    m_nInternalSupportType = c.nGetInt(329);
    m_nAddThinWebs = c.nGetInt(145);
    m_nHornDistance = c.nGetInt(332);
    m_dBCInset = c.dGetReal(105);
    m_nAtticHat = c.nGetInt(340);
    vTakeBoardSettings(c);
    // Setting 330 decides when integer setting 147 is non-zero and a board-lined code is active;
    // otherwise setting 171 does. With 147 at 0, setting 330 has no effect even under such a code.
    if (c.nGetInt(147) != 0 && kvtruss::bIsBoardCode())
        m_bPlasterBoard = c.nGetInt(330) == 1;
    else
        m_bPlasterBoard = c.nGetInt(171);
    m_dPlasterBoardLoad = c.dGetReal(68);
    m_bLadderMatch = c.bGetFlag(33);
    m_strLadderGrade = c.strGetText(27);
    m_nLadderTimberWidth = c.nGetInt(338);
    m_nLadderTimberHeight = c.nGetInt(339);
    m_nLadderRafters = c.nGetInt(337);
    m_dSpacing = c.dGetReal(155);
    m_bCreateNogging = c.bGetFlag(34);
    m_dNoggingCentres = c.dGetReal(156);
    m_bLadderFollow = c.bGetFlag(35);
    m_dLadderPitch = c.dGetReal(157);
    m_dLadderSpan = c.dGetReal(158);
    m_dLadderOverhang = c.dGetReal(159);
    m_bInterNoggin = c.bGetFlag(38);
    m_dInterNogginWidth = c.dGetReal(163);
    m_bInterNogginStaggered = c.bGetFlag(40);
    m_bInterNogginCentre = c.bGetFlag(41);
    m_nSpanLimitSB = c.nGetInt(322);
    m_nSpanLimitTwoSB = c.nGetInt(341);
    m_nWebStrengthening[0] = c.nGetInt(346);
    m_bSingleChaseVertical = c.bGetFlag(36);
    m_bPlateAllVertical = c.bGetFlag(39);
    m_nWebStrengthening[1] = c.nGetInt(347);
    m_bGirderFixing = c.nGetInt(363) != 0;
    m_nFitType[0] = m_nFitType[1] = c.nGetInt(353);
    m_dFitValue[0] = m_dFitValue[1] = c.dGetReal(162);
    m_bApplyInstantaneousLimit = c.nGetInt(361) != 0;
    // The pair is 362 and 364, not two numbers in a row: 363 is the girder fixing read above.
    m_nInstantaneousLimit[0] = c.nGetInt(362);
    m_nInstantaneousLimit[1] = c.nGetInt(364);
}

void CRTruss::vApplyDocumentDefaults(CKapDoc* pDoc, bool bWithTexts)
{
    if (pDoc == nullptr)
        return;
    // The project's load, bracing and timber-size records, so that a new
    // truss is designed with the project's sizes, not the built-in ones.
    m_DeadLoad = *pDoc->pGetDeadLoad();
    m_LiveLoad = *pDoc->pGetLiveLoad();
    m_Bracing = *pDoc->pGetBracing();
    m_Dimensions = *pDoc->pGetDimensions();
    // Comes after the records are copied, because it changes single entries of m_Dimensions for
    // some types and a later copy would wipe them out.
    vApplyDocumentSettings(*pDoc, bWithTexts);
}

void CRTruss::vApplyDocumentSettings(CKapDoc& doc, bool bWithTexts)
{
    const CRCommon& c = *doc.pGetCommon();
    // These two values also seed the load array in vEnsureLoadArrays, but just where that array
    // has no such element yet.
    m_dLoadValue[0] = c.dGetReal(64);
    m_dLoadValue[1] = c.dGetReal(65);
    m_nSetting158 = c.nGetInt(158);
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    // Three types get one dimension of their own. For family 5 variant 17 it is the joist depth
    // plus dimension 26: web type 2 with the LM webs in use and a dimension 26 of 22 gives 160 +
    // 22 = 182. This is why m_bUseLMWebs and m_nJoistWebType have to be set before the call.
    if (f == 0 && v == 2 && c.nGetInt(182) != 0)
        m_Dimensions.vSetDim(0, m_Dimensions.nGetDim(25));
    else if (f == 5 && v == 18)
        m_Dimensions.vSetDim(13, 35);
    else if (f == 5 && v == 17)
        m_Dimensions.vSetDim(13, nGetJoistDepth(m_bUseLMWebs != 0) + m_Dimensions.nGetDim(26));
    // Leaving out the texts also leaves setting 11, setting 22 and m_bTypeNoActive as they were,
    // not the job texts alone.
    if (!bWithTexts)
        return;
    m_nSetting11 = c.nGetInt(11);
    // The seven texts are the document's job texts 7 to 13.
    for (int i = 0; i < 7; ++i)
        m_strJobText[i] = doc.strGetJobText(7 + i);
    m_bTypeNoActive = c.nGetInt(26);
    m_strSetting22 = c.strGetText(22);
}

bool CRTruss::bTakeDocumentDefaults(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    // What a save would write of everything the defaults set, in the newest
    // project format: it stores every field of the records.
    auto aStored = [this, pDoc] {
        // The destructor of this scope puts the document's format version back on every way out,
        // also when storing throws, so the project is not left in another format.
        struct CFormatScope
        {
            CKapDoc& doc;
            const short nWas;
            ~CFormatScope() { doc.m_nFormatVersion = nWas; }
        } format{*pDoc, pDoc->m_nFormatVersion};
        pDoc->m_nFormatVersion = CRProjectFileHead::nCurrentFormat;
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, 1024);
        ar.m_pDocument = pDoc;
        m_DeadLoad.Serialize(ar);
        m_LiveLoad.Serialize(ar);
        m_Bracing.Serialize(ar);
        m_Dimensions.Serialize(ar);
        // These are the values vApplyDocumentSettings writes outside the records. One added there
        // has to be stored here too, or a change in it would not be reported.
        ar << m_dLoadValue[0] << m_dLoadValue[1] << m_nSetting158 << m_nSetting11 << m_bTypeNoActive
           << m_strSetting22;
        for (const CString& strText : m_strJobText)
            ar << strText;
        // Closing flushes the archive's buffer into the memory file; before that the length could
        // miss the last bytes.
        ar.Close();
        std::vector<BYTE> aBytes(size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(aBytes.data(), UINT(aBytes.size()));
        return aBytes;
    };
    const std::vector<BYTE> aHeld = aStored();
    vApplyDocumentDefaults(pDoc, true);
    // True means that the project's defaults changed something in this truss. Taking over values
    // equal to those held gives false, although they were written again.
    return aStored() != aHeld;
}

void CRTruss::vEnsureLoadArrays()
{
    // Grown at once: one block each instead of one per element added.
    if (m_aChamferEdited.GetSize() < 1)
        m_aChamferEdited.SetSize(1);
    // The size before growing tells which elements are new, and just those are filled. With one
    // element present, element 0 keeps its value and elements 1 and 2 are set.
    const INT_PTR n = m_aLoadValues.GetSize();
    if (n < 3)
        m_aLoadValues.SetSize(3);
    CKapDoc* pDoc = pGetActiveDoc();
    const double x = pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(125) : 0.0;
    if (n == 0)
        m_aLoadValues[0] = x;
    if (n <= 1)
        m_aLoadValues[1] = m_dLoadValue[0];
    if (n <= 2)
        m_aLoadValues[2] = m_dLoadValue[1];
}

int CRTruss::nGetJoistDepth(bool bFlag) const
{
    // The flag matters for web type 2 alone, where it makes 160 of 159. An unknown web type gives
    // a depth of 0.
    switch (m_nJoistWebType)
    {
    case 0: case 1: return 125;
    case 2: return bFlag ? 160 : 159;
    case 3: return 210;
    case 4: case 5: return 281;
    case 6: return 331;
    default: return 0;
    }
}

void CRTruss::vGetDesignNames(CStringArray& aNames) const
{
    if (m_strDesignName.IsEmpty())
        return;
    aNames.Add(m_strDesignName);
    // One variant per lift time case of the design name, and the variant
    // without the moving load in front.
    CObArray aCases;
    vGetVariantTimeCases(pGetActiveDoc(), m_strDesignName, aCases);
    if (aCases.GetSize() == 0)
        return;
    // Runs one step past the number of cases, as number 0 is the extra variant. Two cases for
    // "T1a" give T1a, T1a_0, T1a_1 and T1a_2.
    for (INT_PTR i = 0; i <= aCases.GetSize(); ++i) {
        CString strVariant;
        strVariant.Format("%s_%d", (LPCTSTR)m_strDesignName, int(i));
        aNames.Add(strVariant);
    }
}

bool CRTruss::bParseDesignName(short& nLetter, short& nNumber) const
{
    // Both results stay -1 for a part that is not found. "T12b_3" gives letter 1 and number 3,
    // while "T12" gives -1 for both. The letter is the character just before the last underscore,
    // or the last one of the name, and has to be lower case.
    nLetter = nNumber = -1;
    const int nLength = m_strDesignName.GetLength();
    const int nUnderscore = m_strDesignName.ReverseFind('_');
    if (nUnderscore >= 0)
        nNumber = short(std::atoi(m_strDesignName.Mid(nUnderscore + 1)));
    const int nLetterAt = nUnderscore >= 0 ? nUnderscore - 1 : nLength - 1;
    if (nLetterAt >= 0)
    {
        const char ch = m_strDesignName[nLetterAt];
        if (ch >= 'a' && ch <= 'z')
            nLetter = short(ch - 'a');
    }
    // The result is true even when nothing was found, so a caller has to look for -1 in the two
    // values.
    return true;
}

CString CRTruss::strGetTempZqiPath() const
{
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetZqiPathIn(m_strMark, "TMP") : CString();
}

short CRTruss::nGetDesignLetter() const
{
    short nLetter, nNumber;
    bParseDesignName(nLetter, nNumber);
    return nLetter;
}

CRIDTruss::CRIDTruss(short nPly, short nEnd, short nOutline, CRTruss* pTruss)
    : CRID(pTruss, 0), m_nEnd(nEnd), m_nOutline(nOutline), m_nPly(nPly)
{
    // The truss is told of each id that points at it; an id without a truss has nobody to tell.
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

bool CRTruss::bIsRotationLevel() const
{
    // Level means within 0.005 degrees of 0, 180 or 360, so 179.996 counts as level. Other
    // multiples, such as -180 or 540, do not, as the angle is not brought into one turn first.
    const double r = m_dRotation;
    return std::fabs(r) < 0.005 || std::fabs(r - 180.0) < 0.005 || std::fabs(r - 360.0) < 0.005;
}

double CRTruss::dGetPlanThickness() const
{
    // A plank's plan width is its timber depth: the designed one once the
    // design program has sized it.
    if (m_Type.m_nFamily == 3)
        return double(bHasDesignFile() ? m_Dimensions.nGetMaxValue(1) : m_Dimensions.nGetDim(0));
    if (m_Type.m_nFamily != 4 || bIsRotationLevel())
        return dGetThickness();
    // These two variants show their spacing foreshortened by the rotation: a spacing of 200 at 30
    // degrees gives 100. The other variants of family 4 keep the full spacing.
    if (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2)
        return std::fabs(dSinDeg(m_dRotation)) * m_dLadderSpacing;
    return m_dLadderSpacing;
}

double CRTruss::dGetRefOffset(short nMode) const
{
    // For a turned brace the base is the width times the cosine. A width of 100 at 60 degrees
    // gives 50, so mode 1 returns 25 and mode 2 returns 50; any other mode returns 0.
    const bool bTurnedBrace = m_Type.m_nFamily == 4 && (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2);
    const double dBase = bTurnedBrace ? m_dWidth * std::fabs(dCosDeg(m_dRotation)) : dGetPlanThickness();
    switch (nMode)
    {
    case 1: return dBase * 0.5;
    case 2: return dBase;
    default: return 0.0;
    }
}

double CRTruss::dGetSideOffset(int nPly, short nMode) const
{
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    // Ply -1 stands for the whole member. Planks, and family 4 apart from variants 1 and 2, are
    // not divided into plies, so they take this way for any ply.
    if (nPly == -1 || f == 3 || (f == 4 && v != 1 && v != 2))
        return dGetRefOffset(nMode);
    const double x = nMode == 1 ? m_dWidth * 0.5 : nMode == 2 ? m_dWidth : 0.0;
    // Each ply is one width further out. With a width of 45, ply 1 in mode 1 lies at 45 + 22.5 =
    // 67.5.
    return m_dWidth * nPly + x;
}

CGPoint& CRTruss::GetSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode)
{
    return GetSidePnt(ptResult, nPly, iEnd, nMode, sideFrame());
}

// A caller that needs several side points can take the frame once and pass it on. It holds copies,
// so it goes stale when the end points, reference line, rotation or sizes change.
CRTruss::SSideFrame CRTruss::sideFrame() { return SSideFrame {dGetAngle(), dGetRefOffset(m_nRefLine)}; }

CGPoint& CRTruss::GetSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode, const SSideFrame& frame) const
{
    // The offset is counted from the first face, so the reference line's own offset is taken off.
    // With a width of 45 and a reference offset of 22.5, ply 0 gives -22.5 in mode 0 and 22.5 in
    // mode 2. Positive distances go towards the angle plus 90 degrees.
    const double d = dGetSideOffset(nPly, nMode) - frame.dRefOffset + m_dSideOffset;
    ptResult = kvtruss::ptMoved(m_Pnt[iEnd], d, frame.dAngle + 90.0);
    return ptResult;
}

CGPoint& CRTruss::GetCentreLinePnt(CGPoint& ptResult, int iEnd)
{
    const double t = dGetThickness();
    const double a = dGetAngle();
    const CGPoint& p = m_Pnt[iEnd];
    switch (m_nRefLine)
    {
    case 0: ptResult = kvtruss::ptMoved(p, t * 0.5 + m_dSideOffset, a + 90.0); break;
    case 1: ptResult = kvtruss::ptMoved(p, m_dSideOffset, a + 90.0); break;
    case 2: ptResult = kvtruss::ptMoved(p, t * 0.5 - m_dSideOffset, a - 90.0); break;
    default: ptResult = CGPoint(); break;
    }
    return ptResult;
}

CGPoint& CRIDTruss::GetPnt(CGPoint& ptResult)
{
    CRTruss* pTruss = pGetTruss();
    // An id without a truss gives a default point, so a caller cannot tell it from a real point by
    // the result.
    if (pTruss == nullptr)
    {
        ptResult = CGPoint();
        return ptResult;
    }
    return pTruss->GetSideEndPnt(ptResult, m_nPly, m_nEnd, m_nOutline);
}

CRID* CRIDTruss::pClone()
{
    // The copy begins without a truss, so it has to be registered with the shared object below,
    // just as the constructor does it.
    auto* pClone = new CRIDTruss;
    pClone->m_pObject = m_pObject;
    pClone->m_nEnd = m_nEnd;
    pClone->m_nOutline = m_nOutline;
    pClone->m_nPly = m_nPly;
    if (m_pObject != nullptr)
        m_pObject->vAddRef(pClone);
    return pClone;
}

int nJoistEndTypeFromCode(int nCode)
{
    // Several codes fall together, so the code cannot be had back from the type: 3 and 4 both give
    // 2. A code not listed gives 1.
    switch (nCode)
    {
    case 0: return 0;
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 4: return 2;
    case 5: return 3;
    case 8: case 9: case 10: case 11: return 0;
    default: return 1;
    }
}

int nJoistEndCodeFromIndex(int nIndex)
{
    // Gives one code for each type, so that types 0 to 3 survive the way to a code and back. Code
    // 4 does not: it becomes type 2 and then code 3. An index outside the table gives 1.
    static const int anCodes[4] = {0, 1, 3, 5};
    return nIndex >= 0 && nIndex < 4 ? anCodes[nIndex] : 1;
}

int nMirrorEndType(int nType)
{
    // Types 2 and 3 change places and 4 is its own mirror image. Anything else becomes 1,
    // including 0, so mirroring twice does not bring a 0 back.
    switch (nType)
    {
    case 2: return 3;
    case 3: return 2;
    case 4: return 4;
    default: return 1;
    }
}

// A value outside 1 to 3 counts as 0 instead of being moved to the nearest limit, so 4 gives 0 and
// not 3.
int nJoistAddThinWebs(int nValue) { return nValue >= 1 && nValue <= 3 ? nValue : 0; }
int nJoistZeroOrOne(int nValue) { return nValue == 0 || nValue == 1 ? nValue : 0; }
int nJoistNotZero(int nValue) { return nValue == 0 ? 0 : 1; }

void CRTruss::vClearUnusedEndValues(const CRCommon& common, CRTruss& truss)
{
    // With flag 2 set both values stay. Otherwise an end keeps its value just when its detail is
    // 2; vInitDefaults sets detail 1, so an end left that way loses the value it got from setting
    // 94.
    if (common.bGetFlag(2))
        return;
    for (int i = 0; i < 2; ++i)
        if (truss.m_nEndDetail[i] != 2)
            truss.m_dEndValue[i] = 0.0;
}
