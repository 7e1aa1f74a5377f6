/*
 * Sets up, copies, saves and loads openings of the general, floor and decking kinds, together with
 * the references that point at their corners. Constructors lay down fixed defaults, let the active
 * project's settings replace some of them, and make the outline last. In the stored form the base
 * record comes first and the derived class appends its own fields; the document's format number
 * decides which later fields are present, so their order is fixed by existing files. Corner
 * references are stored as positions in the document's opening array, which therefore has to be
 * filled before they are read. An opening also lists the decking components made for it and
 * deletes them on request.
 */
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "floor/RDeckingInventory.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "project/RCommon.h"

// The archive stores these class names and the schema number with the objects, so renaming a class
// or changing the 1 affects whether existing files can be read. Loading builds each object with
// its default constructor and then calls Serialize.
IMPLEMENT_SERIAL(CROpening, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRFloorOpening, CROpening, 1)
IMPLEMENT_SERIAL(CRDeckingOpening, CROpening, 1)
IMPLEMENT_SERIAL(CRIDOpening, CObject, 1)

namespace kvopening
{
// Each number is the first format whose records hold the field in question. Files already written
// depend on them, so a new field needs a new, higher number.
constexpr short nFormatTrimmer = 210;
constexpr short nFormatManual = 226;
constexpr short nFormatPlacementKept = 276;
constexpr short nFormatAutoMarks = 284;
constexpr short nFormatFloorBlock = 380;
constexpr short nFormatViewMask = 468;
constexpr short nFormatDormer = 471;
constexpr short nFormatTwoPlyTrimmer = 476;
constexpr short nFormatTwoPlyJoists = 488;
constexpr short nFormatStairType = 492;
constexpr short nFormatLMTrimmer = 496;
constexpr short nFormatSinglePitch = 505;
constexpr short nFormatUseForDecking = 508;
constexpr short nFormatCrashDeck = 511;
constexpr short nFormatCrashDeckZ = 519;

// A floor opening marks its record by storing its positioning this much higher.
constexpr int nFloorPlacementMark = 10;

constexpr int nCommonIntersectMode = 127;
constexpr int nCommonLevel = 128;
constexpr int nCommonLoading = 129;
constexpr int nCommonPlacement = 130;
constexpr int nCommonSideOfOpening = 131;
constexpr int nCommonTrimmer = 134;
constexpr int nCommonFloorPlacement = 325;
// This index is read with dGetReal, while the ones above are read with nGetInt.
constexpr int nCommonCrashDeckZ = 2;

// Openings wider or higher than this are listed as invalid.
constexpr double dMaxSize = 1000.0 * 1200.0;

bool bReadFlag(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    // Any byte other than 0 counts as true.
    return b != 0;
}

void vWriteFlag(CArchive& ar, bool b) { ar << (BYTE)(b ? 1 : 0); }

// Fields stored alike in both directions.
void vExchange(CArchive& ar, bool& b)
{
    if (ar.IsStoring())
        vWriteFlag(ar, b);
    else
        b = bReadFlag(ar);
}

void vExchange(CArchive& ar, double& d)
{
    if (ar.IsStoring())
        ar << d;
    else
        ar >> d;
}

void vExchange(CArchive& ar, int& n)
{
    // The value passes through a 32-bit integer so that the record takes four bytes whatever the
    // size of int.
    int32_t n32 = n;
    if (ar.IsStoring())
        ar << n32;
    else
    {
        ar >> n32;
        n = n32;
    }
}

// A small number stored in one byte.
void vExchangeByte(CArchive& ar, int& n)
{
    // Only 0 to 255 survive the byte: 300 would be stored as 300 - 256 = 44.
    BYTE b = (BYTE)n;
    if (ar.IsStoring())
        ar << b;
    else
    {
        ar >> b;
        n = b;
    }
}

// Null when the archive has no document or one of another class. The Serialize methods of the
// openings then return before they touch the archive.
CKapDoc* pDocOf(CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }
} // namespace kvopening

// ---------------------------------------------------------------------------
// Construction and assignment

CROpening::CROpening() { vSetDefaults(); }

CROpening::CROpening(const CGPoint& ptPosition, double dAngle)
{
    // The fixed defaults come first because vTakeProjectDefaults changes nothing when no document
    // is active, and sets only some of the fields when one is.
    vSetDefaults();
    vTakeProjectDefaults();
    m_PntOrigin = ptPosition;
    m_dAngle = dAngle;
    vMakeOutline();
}

CROpening::CROpening(const CROpening& src) : CRMeasObj(src)
{
    // The assignment leaves m_DeckCompAr out, so the copy starts with an empty component list from
    // here.
    vSetDefaults();
    *this = src;
}

CROpening::~CROpening() = default;

void CROpening::vSetDefaults()
{
    m_dWidth = m_dHeight = 1200.0;
    m_nLevel = LEVEL_BOTH;
    m_dAngle = 0.0;
    m_bLoading = true;
    m_nIntersectMode = INTERSECT_INFILL;
    m_bTrimmer = true;
    m_nPlacement = PLACEMENT_MULTIPLE;
    m_bSideOfOpening = true;
    m_bAutoTrussMarks = true;
    m_bManual = false;
    m_bDormer = false;
    m_dCeilingHeight = -999.0;
    m_bUseForDecking = false;
    m_bCrashDeck = false;
    m_dCrashDeckGap = 0.0;
    m_CrashDeckType = GUID{};
    CKapDoc* pDoc = pGetActiveDoc();
    // Even the fixed defaults take this one value from the active project, with 0 when there is
    // none.
    m_dCrashDeckZ = pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(kvopening::nCommonCrashDeckZ) : 0.0;
    m_DeckCompAr.RemoveAll();
    m_pLinkedOpening = nullptr;
}

// Replaces six of the values from vSetDefaults, so it has to run after that method and before any
// value that a constructor means to force.
void CROpening::vTakeProjectDefaults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    using namespace kvopening;
    const CRCommon* pCommon = pDoc->pGetCommon();
    m_nIntersectMode = pCommon->nGetInt(nCommonIntersectMode);
    m_nLevel = pCommon->nGetInt(nCommonLevel);
    m_bLoading = pCommon->nGetInt(nCommonLoading) != 0;
    m_nPlacement = pCommon->nGetInt(nCommonPlacement);
    m_bSideOfOpening = pCommon->nGetInt(nCommonSideOfOpening) != 0;
    m_bTrimmer = pCommon->nGetInt(nCommonTrimmer) != 0;
}

// The decking components are not copied: vRemoveDeckComponents deletes what it finds in the list,
// and a component listed by two openings would be deleted twice.
CROpening& CROpening::operator=(const CROpening& src)
{
    if (this == &src)
        return *this;
    m_PntOrigin = src.m_PntOrigin;
    m_dAngle = src.m_dAngle;
    m_nLevel = src.m_nLevel;
    m_dWidth = src.m_dWidth;
    m_dHeight = src.m_dHeight;
    m_bLoading = src.m_bLoading;
    m_nIntersectMode = src.m_nIntersectMode;
    m_nPlacement = src.m_nPlacement;
    m_bSideOfOpening = src.m_bSideOfOpening;
    m_bTrimmer = src.m_bTrimmer;
    m_bManual = src.m_bManual;
    m_bAutoTrussMarks = src.m_bAutoTrussMarks;
    m_bDormer = src.m_bDormer;
    m_dCeilingHeight = src.m_dCeilingHeight;
    m_bUseForDecking = src.m_bUseForDecking;
    m_bCrashDeck = src.m_bCrashDeck;
    m_dCrashDeckGap = src.m_dCrashDeckGap;
    m_CrashDeckType = src.m_CrashDeckType;
    m_dCrashDeckZ = src.m_dCrashDeckZ;
    // The edge members belong to the opening they were found for.
    m_CrossTrussAr = src.m_CrossTrussAr;
    m_SideTrussAr = src.m_SideTrussAr;
    m_pLinkedOpening = src.m_pLinkedOpening;
    // The outline is made anew from the copied values instead of being copied, so this has to stay
    // behind the assignments above.
    vMakeOutline();
    return *this;
}

CRFloorOpening::CRFloorOpening() { vSetFloorDefaults(); }

CRFloorOpening::CRFloorOpening(const CGPoint& ptPosition, double dAngle)
{
    vSetFloorDefaults();
    // This sets level and placement from the settings for general openings, so the floor's own
    // values for both have to follow it.
    vTakeProjectDefaults();
    // A floor opening always lies in the floor's ceiling plane.
    m_nLevel = LEVEL_CEILING;
    if (CKapDoc* pDoc = pGetActiveDoc())
        m_nPlacement = pDoc->pGetCommon()->nGetInt(kvopening::nCommonFloorPlacement);
    m_PntOrigin = ptPosition;
    m_dAngle = dAngle;
    vMakeOutline();
}

// The base part is already complete, outline included, when the floor fields are added.
CRFloorOpening::CRFloorOpening(const CRFloorOpening& src) : CROpening(src) { vCopyFloorFields(src); }

void CRFloorOpening::vSetFloorDefaults()
{
    m_nLevel = LEVEL_CEILING;
    m_nTrimmerLevel = 0;
    m_nStairTop = 1;
    m_adLoadPos[0] = m_adLoadPos[1] = 50.0;
    // The stringer loads stay at zero until vSetStairTop works them out from the area loads below.
    m_adDeadLoad[0] = m_adDeadLoad[1] = 0.0;
    m_adImposedLoad[0] = m_adImposedLoad[1] = 0.0;
    m_dStairWidth = 1200.0;
    m_adStairLength[0] = m_adStairLength[1] = 1200.0;
    m_dDeadArea = 410.0;
    m_dImposedArea = 1500.0;
    m_nStairType = 1;
    m_bFlip = false;
    m_bTwoPlyTrimmer = m_bTwoPlyJoists = false;
    m_bLMTrimmer = false;
}

// Shared by the copy constructor and the assignment, so a new floor field is added once here,
// besides its default and its place in Serialize.
void CRFloorOpening::vCopyFloorFields(const CRFloorOpening& src)
{
    m_nTrimmerLevel = src.m_nTrimmerLevel;
    for (int i = 0; i < 4; ++i)
        m_aPntWallEnd[i] = src.m_aPntWallEnd[i];
    m_nStairTop = src.m_nStairTop;
    for (int i = 0; i < 2; ++i)
    {
        m_adLoadPos[i] = src.m_adLoadPos[i];
        m_adDeadLoad[i] = src.m_adDeadLoad[i];
        m_adImposedLoad[i] = src.m_adImposedLoad[i];
        m_adStairLength[i] = src.m_adStairLength[i];
    }
    m_dStairWidth = src.m_dStairWidth;
    m_dDeadArea = src.m_dDeadArea;
    m_dImposedArea = src.m_dImposedArea;
    m_bTwoPlyTrimmer = src.m_bTwoPlyTrimmer;
    m_bTwoPlyJoists = src.m_bTwoPlyJoists;
    m_nStairType = src.m_nStairType;
    m_bFlip = src.m_bFlip;
    m_bLMTrimmer = src.m_bLMTrimmer;
}

CRFloorOpening& CRFloorOpening::operator=(const CRFloorOpening& src)
{
    if (this == &src)
        return *this;
    CROpening::operator=(src);
    vCopyFloorFields(src);
    return *this;
}

// True if all four numbers are positions in the outline, 0 to 3 for one of four corners. An empty
// outline fails, while repeated numbers pass.
bool CRFloorOpening::bValidCorners(const int anCorners[4]) const
{
    for (int i = 0; i < 4; ++i)
        if (anCorners[i] < 0 || anCorners[i] >= m_Outline.GetSize())
            return false;
    return true;
}

CRDeckingOpening::CRDeckingOpening()
{
    m_dPitch = 0.0;
    // The base default is false. A record older than format 508 does not hold this flag, so a
    // decking opening read from one keeps the true set here.
    m_bUseForDecking = true;
}

CRDeckingOpening::CRDeckingOpening(const CGPoint& ptPosition, double dAngle, double dPitch)
{
    vTakeProjectDefaults();
    m_bUseForDecking = true;
    m_PntOrigin = ptPosition;
    m_dAngle = dAngle;
    m_dPitch = dPitch;
    vMakeOutline();
}

CRDeckingOpening::CRDeckingOpening(const CRDeckingOpening& src) : CROpening(src)
{
    m_dPitch = src.m_dPitch;
    // The base constructor made the outline before the pitch was copied, so it is made again now
    // that the pitch is known.
    vMakeOutline();
}

CRDeckingOpening& CRDeckingOpening::operator=(const CRDeckingOpening& src)
{
    if (this == &src)
        return *this;
    // The pitch goes first because the base assignment ends by making the outline.
    m_dPitch = src.m_dPitch;
    CROpening::operator=(src);
    return *this;
}

// ---------------------------------------------------------------------------
// Stored form

void CROpening::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvopening::pDocOf(ar);
    if (pDoc == nullptr)
        return;
    using namespace kvopening;
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        m_Outline.Serialize(ar);
        m_PntOrigin.Serialize(ar);
        ar << (WORD)nGetLayer();
        // CRFloorOpening::Serialize looks for this mark when it reads. A placement of 2 is stored
        // as 12 for a floor opening and as 2 for any other.
        const bool bMarkFloor = nFormat >= nFormatFloorBlock && bIsFloorOpening();
        ar << (int32_t)m_nLevel << m_dWidth << m_dHeight;
        vWriteFlag(ar, m_bLoading);
        ar << (BYTE)m_nIntersectMode;
        ar << (int32_t)(m_nPlacement + (bMarkFloor ? nFloorPlacementMark : 0));
        vWriteFlag(ar, m_bSideOfOpening);
        ar << m_dAngle;
        vWriteFlag(ar, m_bTrimmer);
        vWriteFlag(ar, m_bManual);
    }
    else
    {
        m_Outline.Serialize(ar);
        m_PntOrigin.Serialize(ar);
        WORD nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
        // The integers are read into 32-bit locals that match the width they were written with.
        int32_t nLevel = 0, nPlacement = 0;
        ar >> nLevel >> m_dWidth >> m_dHeight;
        m_nLevel = nLevel;
        m_bLoading = bReadFlag(ar);
        BYTE nIntersect = 0;
        ar >> nIntersect;
        m_nIntersectMode = nIntersect;
        ar >> nPlacement;
        m_nPlacement = nPlacement;
        m_bSideOfOpening = bReadFlag(ar);
        ar >> m_dAngle;
        // A field that the format does not hold keeps the value it had from the constructor.
        if (nFormat >= nFormatTrimmer)
            m_bTrimmer = bReadFlag(ar);
        if (nFormat >= nFormatManual)
            m_bManual = bReadFlag(ar);
        if (nFormat < nFormatPlacementKept)
        {
            // Site cuts once meant that the members beside stayed where they were.
            if (m_nIntersectMode == INTERSECT_SITE_CUT)
                m_nPlacement = PLACEMENT_INACTIVE;
        }
    }
    if (nFormat >= nFormatPlacementKept)
    {
        if (nFormat >= nFormatAutoMarks)
            vExchange(ar, m_bAutoTrussMarks);
        if (nFormat >= nFormatViewMask)
            vExchange(ar, m_nViewMask);
        if (nFormat >= nFormatDormer)
        {
            vExchange(ar, m_bDormer);
            vExchange(ar, m_dCeilingHeight);
        }
        if (nFormat >= nFormatUseForDecking)
            vExchange(ar, m_bUseForDecking);
        if (nFormat >= nFormatCrashDeck)
        {
            vExchange(ar, m_bCrashDeck);
            vExchange(ar, m_dCrashDeckGap);
        }
        if (nFormat >= nFormatCrashDeckZ)
            vExchange(ar, m_dCrashDeckZ);
        // The type came in with the flag and the gap at 511, but it is stored behind the height
        // that was added at 519. Joining the two blocks would change the order: format 515 holds
        // flag, gap, type, and format 519 holds flag, gap, height, type.
        if (nFormat >= nFormatCrashDeck)
            ::vSerializeGuid(ar, m_CrashDeckType);
    }
    vListIfInvalid(ar);
}

// Runs on saving as well as on loading, as the last step of the base record.
void CROpening::vListIfInvalid(CArchive& ar)
{
    CKapDoc* pDoc = kvopening::pDocOf(ar);
    if (pDoc != nullptr && bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRFloorOpening::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvopening::pDocOf(ar);
    if (pDoc == nullptr)
        return;
    // The base part has to be read first, since m_nPlacement arrives there with the mark still in
    // it.
    CROpening::Serialize(ar);
    using namespace kvopening;
    const short nFormat = pDoc->m_nFormatVersion;
    bool bFloorBlock = nFormat >= nFormatFloorBlock;
    // A stored placement of 12 becomes 2 and the floor block follows. A stored 2 has no mark, so
    // loading is switched off and no block is read; trying to read one would take the bytes of the
    // next fields.
    if (!ar.IsStoring())
    {
        // Only a record marked as a floor opening carries the stair loads.
        if (m_nPlacement < nFloorPlacementMark)
        {
            m_bLoading = false;
            bFloorBlock = false;
        }
        else if (bFloorBlock)
            m_nPlacement -= nFloorPlacementMark;
    }
    if (bFloorBlock)
    {
        vExchange(ar, m_nTrimmerLevel);
        vExchange(ar, m_nStairTop);
        vExchange(ar, m_dDeadArea);
        vExchange(ar, m_dImposedArea);
        vExchange(ar, m_dStairWidth);
        // The values lie stringer by stringer, position, dead load, imposed load and length, and
        // not array by array.
        for (int i = 0; i < 2; ++i)
        {
            vExchange(ar, m_adLoadPos[i]);
            vExchange(ar, m_adDeadLoad[i]);
            vExchange(ar, m_adImposedLoad[i]);
            vExchange(ar, m_adStairLength[i]);
        }
    }
    // From here on only the format decides, so a record without the mark still holds these fields.
    if (nFormat >= nFormatTwoPlyTrimmer)
        vExchange(ar, m_bTwoPlyTrimmer);
    if (nFormat >= nFormatTwoPlyJoists)
        vExchange(ar, m_bTwoPlyJoists);
    if (nFormat >= nFormatStairType)
    {
        vExchangeByte(ar, m_nStairType);
        vExchange(ar, m_bFlip);
    }
    if (nFormat >= nFormatLMTrimmer)
        vExchange(ar, m_bLMTrimmer);
}

void CRDeckingOpening::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvopening::pDocOf(ar);
    if (pDoc == nullptr)
        return;
    CROpening::Serialize(ar);
    // Records before format 505 hold a second number behind the pitch. It is written as 0 and
    // dropped on reading, which keeps whatever follows in the archive at the right place.
    const bool bSecondPitch = pDoc->m_nFormatVersion < kvopening::nFormatSinglePitch;
    if (ar.IsStoring())
    {
        ar << m_dPitch;
        if (bSecondPitch)
            ar << 0.0;
    }
    else
    {
        ar >> m_dPitch;
        if (bSecondPitch)
        {
            double dUnused = 0.0;
            ar >> dUnused;
        }
    }
}

// True only if the width or the height exceeds 1,200,000; exactly that size, zero and negative
// values give false.
bool CROpening::bHasSize() { return m_dWidth > kvopening::dMaxSize || m_dHeight > kvopening::dMaxSize; }

// ---------------------------------------------------------------------------
// Corner references

CRIDOpening::CRIDOpening(CROpening* pOpening, int nPart) : CRID(pOpening, nPart)
{
    // The opening is told about each reference that points at it; an empty reference has nobody to
    // tell.
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRIDOpening::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvopening::pDocOf(ar);
    CRObAr* pOpenings = pDoc != nullptr ? pDoc->pGetOpeningAr() : nullptr;
    if (ar.IsStoring())
    {
        ar << (short)m_nPart;
        // What is stored is a position in the opening array, so the array must have the same order
        // when the reference is read. Being a short, the position can go up to 32767.
        ar << (short)(pOpenings != nullptr ? iFindInArray(*pOpenings, m_pObject) : -1);
        return;
    }
    short nPart = 0, nIndex = -1;
    ar >> nPart >> nIndex;
    m_nPart = nPart;
    m_pObject = nullptr;
    // The writer's own mark for an opening that had gone: the reference stays
    // empty rather than making the whole project unreadable.
    if (nIndex == -1)
        return;
    // Any other number outside the array means that the record does not fit the document, and
    // reading stops with an exception instead of picking a wrong opening.
    if (pOpenings == nullptr || nIndex < 0 || nIndex >= pOpenings->GetSize())
        AfxThrowInvalidArgException();
    m_pObject = dynamic_cast<CROpening*>(pOpenings->GetAt(nIndex));
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

// The corner is looked up in the outline on each call, so the result follows later changes to it.
// A missing opening or a part outside the outline gives the default point.
CGPoint& CRIDOpening::GetPnt(CGPoint& ptResult)
{
    ptResult = CGPoint();
    if (auto* pOpening = dynamic_cast<CROpening*>(m_pObject))
        if (m_nPart >= 0 && m_nPart < pOpening->m_Outline.GetSize())
            ptResult = pOpening->m_Outline.GetAt(m_nPart);
    return ptResult;
}

// The clone is built by the constructor, so it registers with the opening as a reference of its
// own. The caller receives a new object.
CRID* CRIDOpening::pClone() { return new CRIDOpening(static_cast<CROpening*>(m_pObject), m_nPart); }

// ---------------------------------------------------------------------------
// Decking components made for the opening

void CROpening::vAddDeckComponent(CRObject* pComponent) { m_DeckCompAr.Add(pComponent); }

void CROpening::vRemoveDeckComponents(CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < m_DeckCompAr.GetSize(); ++i)
    {
        CObject* pComponent = m_DeckCompAr.GetAt(i);
        // The document lets go of the component before it is deleted, so that it is not left with
        // a dangling pointer. Without a document the component is only deleted.
        if (pDoc != nullptr)
            pDoc->vRemoveDeckingComponent(static_cast<CRObject*>(pComponent));
        delete pComponent;
    }
    // The pointers are dead after the loop, so the list is emptied; a second call then finds
    // nothing to delete.
    m_DeckCompAr.RemoveAll();
}

// The midpoint of corners 0 and 2 is the centre as long as the corners run round a rectangle,
// which makes these two opposite. Fewer than three corners throw, as there is no corner 2.
CGPoint CROpening::GetOutlineCentre() const
{
    if (m_Outline.GetSize() < 3)
        AfxThrowInvalidArgException();
    return m_Outline.GetAt(0).GetMid(m_Outline.GetAt(2));
}

void CROpening::vGetOutline(CGPointArray& aResult) const
{
    // Emptied first, because vAppend would otherwise add the corners behind what the caller's
    // array already holds.
    aResult.RemoveAll();
    aResult.vAppend(m_Outline);
}
