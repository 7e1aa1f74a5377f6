/*
 * Compares openings by property code and carries the values of floor openings to and from a JSON
 * object for the property pane. Reading writes a key only where the selected floor openings agree,
 * and takes the value from the last of them. The end types of a trimmer travel through one
 * module-wide template truss: reading fills it from the opening's own trimmer, writing changes it
 * and then copies it back onto that trimmer. A flag beside the template records whether the pane
 * made it, since only such a template may be replaced or dropped when another opening is shown.
 */
#include "walls/ROpeningProps.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "designlink/JoistEnds.h"
#include "platform/winrt/Json.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/RPropertyJson.h"

namespace kvopeningprops
{
// Largest difference at which two real values still agree: 900.0 and 900.5 do, 900.0 and 900.6 do
// not.
constexpr double dRealTolerance = 0.5;
// A size from the pane must differ by more than this before the opening is resized and its outline
// remade.
constexpr double dSizeChange = 0.05;
// How far the edge's start may lie from a member's line in the overlap search of pFindEdgeJoist.
constexpr double dOnLine = 0.01;
constexpr short nFamilyLooseTimber = 5;
constexpr short nVariantTrimmer = 15;
constexpr short nFamilyMetalWebJoist = 8;

// The module owns the template. A pointer got from pGetLMTrimmerTemplate dangles once the template
// is deleted or made anew, so it should be fetched again after either.
std::unique_ptr<CRTruss> g_pTemplate;
// Set while the template is the one the pane made from an opening's own
// trimmer, not the floor-opening command's.
bool g_bPaneTemplate = false;

enum EKind { KIND_ANY, KIND_FLOOR, KIND_DECKING };

// Tells which class of opening a code needs. dValueOf uses its floor and decking pointers without
// a null test, so a code that reads a field through one of them must be listed here under the
// matching kind.
EKind eKindOf(int nCode)
{
    switch (nCode)
    {
    case OPENING_TRIMMER_LEVEL: case OPENING_LOAD_POS: case OPENING_DEAD_LOAD: case OPENING_IMPOSED_LOAD:
    case OPENING_STAIR_TOP: case OPENING_TWO_PLY_TRIMMER: case OPENING_TWO_PLY_JOISTS: case OPENING_STAIR_WIDTH:
    case OPENING_STAIR_TYPE: case OPENING_FLIP: case OPENING_LM_TRIMMER:
        return KIND_FLOOR;
    case OPENING_PITCH:
        return KIND_DECKING;
    default:
        return KIND_ANY;
    }
}

// Codes listed here are compared with a tolerance; the others, being flags, counts and modes, must
// match exactly.
bool bIsReal(int nCode)
{
    switch (nCode)
    {
    case OPENING_WIDTH: case OPENING_HEIGHT: case OPENING_LOAD_POS: case OPENING_DEAD_LOAD:
    case OPENING_IMPOSED_LOAD: case OPENING_CEILING_HEIGHT: case OPENING_STAIR_WIDTH: case OPENING_PITCH:
    case OPENING_CRASH_DECK_GAP: case OPENING_CRASH_DECK_Z:
        return true;
    default:
        return false;
    }
}

// The compared value of every code but the crash-deck type.
double dValueOf(const CROpening& o, int nCode, int nIndex)
{
    // One of these is null for an opening of another class; bOpeningsAgree has filtered by kind
    // before a case below uses it.
    const auto* pFloor = dynamic_cast<const CRFloorOpening*>(&o);
    const auto* pDeck = dynamic_cast<const CRDeckingOpening*>(&o);
    // Any index but 1 reads element 0, so a wrong index cannot leave the two-element arrays.
    const int i = nIndex == 1 ? 1 : 0;
    switch (nCode)
    {
    case OPENING_LEVEL: return o.m_nLevel;
    case OPENING_WIDTH: return o.m_dWidth;
    case OPENING_HEIGHT: return o.m_dHeight;
    case OPENING_LOADING: return o.m_bLoading;
    case OPENING_PLACEMENT: return o.m_nPlacement;
    case OPENING_SIDE_OF_OPENING: return o.m_bSideOfOpening;
    case OPENING_TRIMMER: return o.m_bTrimmer;
    case OPENING_INTERSECT_MODE: return o.m_nIntersectMode;
    case OPENING_AUTO_TRUSS_MARKS: return o.m_bAutoTrussMarks;
    case OPENING_TRIMMER_LEVEL: return o.nGetTrimmerLevel();
    case OPENING_AUTOMATIC: return o.bIsAutomatic();
    case OPENING_LOAD_POS: return pFloor->m_adLoadPos[i];
    case OPENING_DEAD_LOAD: return pFloor->m_adDeadLoad[i];
    case OPENING_IMPOSED_LOAD: return pFloor->m_adImposedLoad[i];
    case OPENING_STAIR_TOP: return pFloor->m_nStairTop;
    case OPENING_DORMER: return o.m_bDormer;
    case OPENING_CEILING_HEIGHT: return o.m_dCeilingHeight;
    case OPENING_TWO_PLY_TRIMMER: return pFloor->m_bTwoPlyTrimmer;
    case OPENING_TWO_PLY_JOISTS: return pFloor->m_bTwoPlyJoists;
    case OPENING_STAIR_WIDTH: return pFloor->m_dStairWidth;
    case OPENING_STAIR_TYPE: return pFloor->m_nStairType;
    case OPENING_FLIP: return pFloor->m_bFlip;
    case OPENING_LM_TRIMMER: return pFloor->m_bLMTrimmer;
    case OPENING_PITCH: return pDeck->m_dPitch;
    case OPENING_USE_FOR_DECKING: return o.m_bUseForDecking;
    case OPENING_CRASH_DECK: return o.m_bCrashDeck;
    case OPENING_CRASH_DECK_GAP: return o.m_dCrashDeckGap;
    case OPENING_CRASH_DECK_Z: return o.m_dCrashDeckZ;
    default: return 0.0;
    }
}

bool bSameValue(const CROpening& a, const CROpening& b, int nCode, int nIndex)
{
    // A GUID does not fit the double of dValueOf, which would return 0.0 for both openings and
    // make different types look equal.
    if (nCode == OPENING_CRASH_DECK_TYPE)
        return IsEqualGUID(a.m_CrashDeckType, b.m_CrashDeckType);
    const double d = std::fabs(dValueOf(a, nCode, nIndex) - dValueOf(b, nCode, nIndex));
    return bIsReal(nCode) ? d <= dRealTolerance : d == 0.0;
}

using kvpropjson::bGetBoolean;
using kvpropjson::bGetNumber;
using kvpropjson::vSetBoolean;
using kvpropjson::vSetNumber;

// The pane's boolean keys of a floor opening with their fields, in the order they are written.
struct FlagKey
{
    const wchar_t* pszKey;
    int nCode;
    bool CRFloorOpening::*pField;
};
// One table serves both directions, so a row added here is shown by GetProperties and taken over
// by vSetProperties. The code and the field of a row must name the same property, or agreement
// would be tested on one field and another one shown.
const FlagKey g_aFlagKeys[] = {
    {L"$VAR_LM_AS_TRIMMER", OPENING_LM_TRIMMER, &CRFloorOpening::m_bLMTrimmer},
    {L"$VAR_USE_FOR_DECKING", OPENING_USE_FOR_DECKING, &CRFloorOpening::m_bUseForDecking},
    {L"$VAR_TWOPLYTRIMMER", OPENING_TWO_PLY_TRIMMER, &CRFloorOpening::m_bTwoPlyTrimmer},
    {L"$VAR_TWOPLYJOISTS", OPENING_TWO_PLY_JOISTS, &CRFloorOpening::m_bTwoPlyJoists},
    {L"$VAR_LOADING", OPENING_LOADING, &CRFloorOpening::m_bLoading},
};

// Carries only the end settings, so the target keeps its type, position and plies. It serves both
// directions between template and trimmer.
void vCopyTrimmerEnds(const CRTruss& from, CRTruss& to)
{
    to.m_nEndType[0] = from.m_nEndType[0];
    to.m_nEndType[1] = from.m_nEndType[1];
    to.m_nRightEqualsLeft = from.m_nRightEqualsLeft;
    to.m_nHornDistance = from.m_nHornDistance;
}
} // namespace kvopeningprops

// Compares with the first fitting opening, not with the one before, so small differences do not
// add up along the list: widths 900, 900.4 and 900.8 fail at the third, which is 0.8 from the
// first.
bool bOpeningsAgree(int nCode, const CObArray& aOpenings, int nIndex)
{
    using namespace kvopeningprops;
    const EKind eKind = eKindOf(nCode);
    const CROpening* pFirst = nullptr;
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        const auto* pOpening = dynamic_cast<const CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || (eKind == KIND_FLOOR && dynamic_cast<const CRFloorOpening*>(pOpening) == nullptr)
            || (eKind == KIND_DECKING && dynamic_cast<const CRDeckingOpening*>(pOpening) == nullptr))
            continue;
        if (pFirst == nullptr)
            pFirst = pOpening;
        else if (!bSameValue(*pFirst, *pOpening, nCode, nIndex))
            return false;
    }
    return true;
}

CRTruss* pGetLMTrimmerTemplate() { return kvopeningprops::g_pTemplate.get(); }

void vDeleteLMTrimmerTemplate()
{
    kvopeningprops::g_pTemplate.reset();
    kvopeningprops::g_bPaneTemplate = false;
}

// Replaces the old template and clears the pane flag, so the new one counts as the floor-opening
// command's until a caller sets the flag again.
void vNewLMTrimmerTemplate(CKapDoc* pDoc)
{
    using namespace kvopeningprops;
    vDeleteLMTrimmerTemplate();
    if (pDoc != nullptr)
        g_pTemplate = std::make_unique<CRTruss>(pDoc, nGetFlatTypeIndex(nFamilyMetalWebJoist, 0));
    else
    {
        // Without a document there is no type index to look up here, so the same family and
        // variant are set by hand.
        g_pTemplate = std::make_unique<CRTruss>();
        g_pTemplate->m_Type.m_nFamily = nFamilyMetalWebJoist;
        g_pTemplate->m_Type.m_nVariant = 0;
    }
    g_pTemplate->m_nEndType[0] = g_pTemplate->m_nEndType[1] = 1;
}

// With bOverlap a member lying along part of the edge is enough. Without it the member's ends must
// meet p1 and p2 in that order, so one drawn from p2 to p1 is not found.
CRTruss* pFindEdgeJoist(CKapDoc* pDoc, const CGPoint& p1, const CGPoint& p2, bool bOverlap, CROpening* pOpening)
{
    using namespace kvopeningprops;
    if (pDoc == nullptr)
        return nullptr;
    const CGLine edge(p1, p2);
    // A trimmer of another floor under the opening's edge in plan is none of
    // its own while storeys are kept apart.
    CObArray aTrusses;
    if (pOpening != nullptr)
        pDoc->vGetTrussesOnLayerOf(pOpening, aTrusses);
    else
        aTrusses.Append(*pDoc->pGetTrussAr());
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        const CRTrussType& type = pTruss->m_Type;
        // Two sorts count as trimmers: a metal-web joist marked as a product trimmer, and loose
        // timber of the trimmer variant.
        const bool bTrimmer = (type.m_nFamily == nFamilyMetalWebJoist && pTruss->m_bJoistProductTrimmer != 0)
                              || (type.m_nFamily == nFamilyLooseTimber && type.m_nVariant == nVariantTrimmer);
        if (!bTrimmer)
            continue;
        const CGPoint& a = *pTruss->pGetPnt(0);
        const CGPoint& b = *pTruss->pGetPnt(1);
        if (bOverlap)
        {
            const CGLine member(a, b);
            CGLine overlap;
            // Parallel lines can still lie apart, so p1 must also lie on the member's line;
            // together the two tests put the edge and the member on one line.
            if (member.bOverlap(edge, overlap) && member.bIsParallel(edge) && dDistPntLine(a, b, p1) <= dOnLine)
                return pTruss;
        }
        else if (a.bNear2D(p1) && b.bNear2D(p2))
            return pTruss;
    }
    return nullptr;
}

bool bCopyLMTrimmerEnds(CROpening* pOpening, int nDirection)
{
    auto* pFloor = dynamic_cast<CRFloorOpening*>(pOpening);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pFloor == nullptr || !pFloor->m_bLMTrimmer || pDoc == nullptr)
        return false;
    const CGPointArray& aOutline = pFloor->m_Outline;
    const INT_PTR nCount = aOutline.GetSize();
    CRTruss* pJoist = nullptr;
    // Walks at most the first four edges and stops at the first trimmer. The modulus closes the
    // ring: with four or more corners edge 3 runs from corner 3 to corner 0, with three corners
    // edge 2 runs back to corner 0. An empty outline never enters the loop, so the modulus is not
    // taken by zero.
    for (INT_PTR i = 0; i < nCount && i < 4 && pJoist == nullptr; ++i)
        pJoist = pFindEdgeJoist(pDoc, aOutline[i], aOutline[(i + 1) % std::min<INT_PTR>(nCount, 4)], true, pFloor);
    if (pJoist == nullptr)
        return false;
    if (nDirection == 0)
    {
        vNewLMTrimmerTemplate(pDoc);
        kvopeningprops::vCopyTrimmerEnds(*pJoist, *kvopeningprops::g_pTemplate);
        // Set after the template is made, because vNewLMTrimmerTemplate clears the flag.
        kvopeningprops::g_bPaneTemplate = true;
        return true;
    }
    // Writing back without a template changes nothing and returns false.
    if (nDirection == 1 && kvopeningprops::g_pTemplate)
    {
        kvopeningprops::vCopyTrimmerEnds(*kvopeningprops::g_pTemplate, *pJoist);
        return true;
    }
    return false;
}

// Gives the pane the shared values of the selected floor openings, or null when the selection has
// none. The caller takes ownership of the returned object.
JsonObject* CRFloorOpening::GetProperties(CRSelAr* pSelection)
{
    using namespace kvopeningprops;
    CObArray aFloor;
    CRFloorOpening* pRef = nullptr;
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRFloorOpening*>(pSelection->GetAt(i)))
        {
            aFloor.Add(p);
            // The last floor opening ends up as the reference whose values are shown.
            pRef = p;
        }
    if (pRef == nullptr)
        return nullptr;
    JsonObject* pBase = CRObject::GetProperties(pSelection);
    // Takes over the base object, or starts an empty one, and frees it should something below
    // throw.
    std::unique_ptr<JsonObject> pProps(pBase != nullptr ? pBase : new JsonObject);
    JsonObject& o = *pProps;
    // A key is left out where the openings differ, so the pane gets no value that is true for only
    // some of them.
    if (bOpeningsAgree(OPENING_TRIMMER_LEVEL, aFloor, 0))
        vSetNumber(o, L"$VAR_LEVEL_TRIMMER", pRef->nGetTrimmerLevel());
    if (bOpeningsAgree(OPENING_HEIGHT, aFloor, 0))
        vSetNumber(o, L"$VAR_OPEN_HEIGHT", std::round(pRef->m_dHeight));
    if (bOpeningsAgree(OPENING_WIDTH, aFloor, 0))
        vSetNumber(o, L"$VAR_OPEN_WIDTH", std::round(pRef->m_dWidth));
    if (bOpeningsAgree(OPENING_AUTOMATIC, aFloor, 0))
        vSetBoolean(o, L"$VAR_AUTOMATIC", pRef->bIsAutomatic());
    for (const FlagKey& key : g_aFlagKeys)
        if (bOpeningsAgree(key.nCode, aFloor, 0))
            vSetBoolean(o, key.pszKey, pRef->*key.pField);

    // A template the pane made for the opening shown before stands for that
    // opening's trimmers: shown here, and written back by the next edit, it
    // would give this opening's trimmer another's end types. So the pane's
    // template is made afresh from this opening's own trimmer, or dropped
    // when it has none; the floor-opening command's own template is kept.
    if (pGetLMTrimmerTemplate() == nullptr || g_bPaneTemplate)
        if (!bCopyLMTrimmerEnds(pRef, 0) && g_bPaneTemplate)
            vDeleteLMTrimmerTemplate();
    CRTruss* pTemplate = pGetLMTrimmerTemplate();
    // The end settings follow the reference opening alone and are not tested for agreement across
    // the selection.
    if (pRef->m_bLMTrimmer && pTemplate != nullptr)
    {
        vSetNumber(o, L"$SHOW_LM", 1);
        vSetNumber(o, L"$VAR_EST_LEFT", pTemplate->nGetEndType(0));
        vSetNumber(o, L"$VAR_EST_RIGHT", pTemplate->nGetEndType(1));
        const int nEqual = nSameJoistEndTypes(*pTemplate);
        // A result outside 0 to 2 is not passed on, and the key stays out of the object.
        if (nEqual >= 0 && nEqual <= 2)
            vSetNumber(o, L"$VAR_EST_RIGHTEQUALSLEFT", nEqual);
        vSetNumber(o, L"$VAR_HORN_DISTANCE", pTemplate->m_nHornDistance);
    }
    return pProps.release();
}

// Takes ownership of the object and frees it on return, so the caller must not use it afterwards.
// Properties for which no value is read keep their present one.
void CRFloorOpening::vSetProperties(JsonObject* pProperties)
{
    using namespace kvopeningprops;
    std::unique_ptr<JsonObject> pOwned(pProperties);
    if (!pOwned)
        return;
    const JsonObject& o = *pOwned;
    double d = 0.0;
    bool b = false;
    if (bGetNumber(o, L"$VAR_LEVEL_TRIMMER", d))
    {
        // The fraction is cut off, so 1.9 becomes level 1; levels other than 0 and 1 are ignored.
        const int nLevel = (int)d;
        if (nLevel != nGetTrimmerLevel() && (nLevel == 0 || nLevel == 1))
            vSetTrimmerLevel(nLevel);
    }
    // Collects both size changes so that the outline is made once, from the final height and
    // width.
    bool bResized = false;
    if (bGetNumber(o, L"$VAR_OPEN_HEIGHT", d) && std::fabs(d - m_dHeight) > dSizeChange)
    {
        m_dHeight = d;
        bResized = true;
    }
    if (bGetNumber(o, L"$VAR_OPEN_WIDTH", d) && std::fabs(d - m_dWidth) > dSizeChange)
    {
        m_dWidth = d;
        bResized = true;
    }
    // The corners must follow the new size, or the outline would contradict it.
    if (bResized)
        vMakeOutline();
    if (bGetBoolean(o, L"$VAR_AUTOMATIC", b) && b != bIsAutomatic())
        vSetAutomatic(b);
    // The flags are set before the template is handled, so an edit that switches m_bLMTrimmer on
    // also reaches the end settings below.
    for (const FlagKey& key : g_aFlagKeys)
        if (bGetBoolean(o, key.pszKey, b) && b != this->*key.pField)
            this->*key.pField = b;

    CRTruss* pTemplate = pGetLMTrimmerTemplate();
    if (!m_bLMTrimmer || pTemplate == nullptr)
        return;
    // The edits go into the template first and reach the trimmer by the copy at the end. If no
    // trimmer lies on the edges, the template still keeps them.
    if (bGetNumber(o, L"$VAR_EST_LEFT", d) && (int)d != pTemplate->m_nEndType[0])
        pTemplate->m_nEndType[0] = (int)d;
    if (bGetNumber(o, L"$VAR_EST_RIGHT", d) && (int)d != pTemplate->m_nEndType[1])
        pTemplate->m_nEndType[1] = (int)d;
    if (bGetNumber(o, L"$VAR_EST_RIGHTEQUALSLEFT", d))
        pTemplate->m_nRightEqualsLeft = (short)(int)d;
    if (bGetNumber(o, L"$VAR_HORN_DISTANCE", d) && (short)(int)d != pTemplate->m_nHornDistance)
        pTemplate->m_nHornDistance = (short)(int)d;
    bCopyLMTrimmerEnds(this, 1);
}
