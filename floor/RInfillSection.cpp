// The infill section itself: its settings and their defaults, the copy of
// what the last layout was made from, the links to its trusses and its
// stored record.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussedit/WallGeometry.h"

#include <cmath>
#include <cstdint>

namespace kvinfill
{
// Changes within this many millimetres leave the members as they are.
constexpr double dChangeTolerance = 1.0;

// Height is left out, so a change in z alone never shows up as a changed distance.
double dPlanDist(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Compares the length between two points now with the length between the same two points at the
// last layout. From 3000 to 3000.8 is no change, from 3000 to 3002 is one.
bool bDistChanged(const CGPoint& a, const CGPoint& b, const CGPoint& aLast, const CGPoint& bLast)
{
    return std::fabs(dPlanDist(a, b) - dPlanDist(aLast, bLast)) > dChangeTolerance;
}

// The target is emptied first, so it must not be the same array as the source.
void vCopyPoints(CGPointArray& aTarget, const CGPointArray& aSource)
{
    aTarget.RemoveAll();
    aTarget.vAppend(aSource);
}

// Reads a fixed 32 bits, matching the int32_t casts used when storing.
int nReadInt32(CArchive& ar)
{
    int32_t n = 0;
    ar >> n;
    return n;
}

// Flags written as a short 1 or 0 are read back here; any other value than zero counts as true.
bool bReadShortBool(CArchive& ar)
{
    short n = 0;
    ar >> n;
    return n != 0;
}

// A stored index into the main truss array: -1 is none, anything else must
// name a truss of the array.
CRTruss* pTrussAtIndex(CRTrussAr* pTrusses, int nIndex)
{
    if (nIndex == -1)
        return nullptr;
    // In an array of five trusses the indices 0 to 4 pass, while 5 or -2 throws. Without an array
    // every index but -1 throws.
    if (pTrusses == nullptr || nIndex < 0 || nIndex >= pTrusses->GetSize())
        AfxThrowInvalidArgException();
    return static_cast<CRTruss*>(pTrusses->GetAt(nIndex));
}
} // namespace kvinfill

CRInfillSection::CRInfillSection() { vSetDefaults(); }

// The dormer flag is set after the defaults because vSetDefaults clears it. The stored state still
// holds the defaults, so a new section with a dormer reports a change until its state is stored
// again.
CRInfillSection::CRInfillSection(CRTruss* pProfileTruss, CRTruss* pSecondTruss, bool bUnclamped)
    : m_pProfileTruss(pProfileTruss), m_pSecondTruss(pSecondTruss), m_bUnclamped(bUnclamped)
{
    vEnterInTrussLists();
    vSetDefaults();
    m_bDormer = m_pProfileTruss != nullptr && m_pProfileTruss->bHasDormer();
    // A dormer section starts at binder level 0 instead of the default 1.
    if (m_bDormer)
        m_nBinderLevel = 0;
}

// Here a line takes the place of the second truss. Unlike the other constructor, this one leaves
// the binder level at 1 for a dormer too.
CRInfillSection::CRInfillSection(CRTruss* pProfileTruss, const CGPoint& pntLineStart, const CGPoint& pntLineEnd)
    : m_pProfileTruss(pProfileTruss), m_pntLineStart(pntLineStart), m_pntLineEnd(pntLineEnd)
{
    vEnterInTrussLists();
    vSetDefaults();
    m_bDormer = m_pProfileTruss != nullptr && m_pProfileTruss->bHasDormer();
}

// Takes the section out of the lists of its bounding trusses, which would otherwise keep a pointer
// to a destroyed object.
CRInfillSection::~CRInfillSection()
{
    for (CRTruss* pTruss : {m_pProfileTruss, m_pSecondTruss})
        if (pTruss != nullptr)
            pTruss->vRemoveInfillSection(this);
}

// The truss pointers must be set before this call; the destructor undoes the entries.
void CRInfillSection::vEnterInTrussLists()
{
    for (CRTruss* pTruss : {m_pProfileTruss, m_pSecondTruss})
        if (pTruss != nullptr)
            pTruss->vAddInfillSection(this);
}

void CRInfillSection::vSetDefaults()
{
    m_bDormer = m_bCentre = m_bEavesBeam = false;
    CKapDoc* pDoc = pGetActiveDoc();
    // Both spacings start from the same document setting, or from 600 when no document is active.
    m_dSpacing = m_dAtticJoistSpacing = pDoc != nullptr ? pDoc->dGetCommonReal(9) : 600.0;
    m_nAtticJoistDir = 0;
    m_nBinderLevel = 1;
    m_nCeilingJoistDir = 0;
    m_nCollarDir = 0;
    m_bStartJoint = m_bEndJoint = false;
    m_bSiteCutOpening = false;
    // Makes the defaults the basis for comparison, so that bHasChanged has a defined state to
    // start from.
    vStoreComputedState();
}

// Holds the values that bHasChanged compares with. A setting that should trigger a new layout has
// to be added in both places. The point arrays are copied, so later edits to the section do not
// alter the stored state.
void CRInfillSection::vStoreComputedState()
{
    m_last.m_pntCorner1 = m_pntCorner1;
    m_last.m_pntCorner2 = m_pntCorner2;
    m_last.m_pntCorner3 = m_pntCorner3;
    m_last.m_pntCorner4 = m_pntCorner4;
    m_last.m_bStartJoint = m_bStartJoint;
    m_last.m_bEndJoint = m_bEndJoint;
    m_last.m_pntStartJoint = m_pntStartJoint;
    m_last.m_pntEndJoint = m_pntEndJoint;
    m_last.m_bSiteCutOpening = m_bSiteCutOpening;
    kvinfill::vCopyPoints(m_last.m_arCeilingOpenings, m_arCeilingOpenings);
    kvinfill::vCopyPoints(m_last.m_arRafterOpenings, m_arRafterOpenings);
    kvinfill::vCopyPoints(m_last.m_arProfileJoints, m_arProfileJoints);
    m_last.m_bDormer = m_bDormer;
    m_last.m_bCentre = m_bCentre;
    m_last.m_bEavesBeam = m_bEavesBeam;
    m_last.m_dSpacing = m_dSpacing;
    m_last.m_dAtticJoistSpacing = m_dAtticJoistSpacing;
    m_last.m_nAtticJoistDir = m_nAtticJoistDir;
    m_last.m_nBinderLevel = m_nBinderLevel;
    m_last.m_nCeilingJoistDir = m_nCeilingJoistDir;
    m_last.m_nCollarDir = m_nCollarDir;
}

// Takes over settings and geometry but not the trusses, the members or the bounding line, so the
// target stays tied to its own surroundings.
void CRInfillSection::vCopyFrom(const CRInfillSection& other)
{
    // Copying onto itself would empty the point arrays before they are read.
    if (&other == this)
        return;
    m_bCentre = other.m_bCentre;
    m_bEavesBeam = other.m_bEavesBeam;
    m_dSpacing = other.m_dSpacing;
    m_dAtticJoistSpacing = other.m_dAtticJoistSpacing;
    m_nAtticJoistDir = other.m_nAtticJoistDir;
    m_nBinderLevel = other.m_nBinderLevel;
    m_nCeilingJoistDir = other.m_nCeilingJoistDir;
    m_nCollarDir = other.m_nCollarDir;
    m_pntProfileStart = other.m_pntProfileStart;
    m_pntProfileEnd = other.m_pntProfileEnd;
    m_pntFarStart = other.m_pntFarStart;
    m_pntFarEnd = other.m_pntFarEnd;
    m_pntCorner1 = other.m_pntCorner1;
    m_pntCorner2 = other.m_pntCorner2;
    m_pntCorner3 = other.m_pntCorner3;
    m_pntCorner4 = other.m_pntCorner4;
    m_bStartJoint = other.m_bStartJoint;
    m_bEndJoint = other.m_bEndJoint;
    m_pntStartJoint = other.m_pntStartJoint;
    m_pntEndJoint = other.m_pntEndJoint;
    kvinfill::vCopyPoints(m_arCeilingOpenings, other.m_arCeilingOpenings);
    kvinfill::vCopyPoints(m_arRafterOpenings, other.m_arRafterOpenings);
    kvinfill::vCopyPoints(m_arProfileJoints, other.m_arProfileJoints);
    m_bDormer = other.m_bDormer;
    m_bSiteCutOpening = other.m_bSiteCutOpening;
    m_bUnclamped = other.m_bUnclamped;
    // The copied values become the stored state, so the copy itself does not count as a change.
    vStoreComputedState();
}

// Tells whether the members no longer fit the inputs of the last layout. Plain settings are tested
// first, then the joint and site-cut flags, then the geometry, whose distances stay the same when
// the section is moved or turned in plan.
bool CRInfillSection::bHasChanged() const
{
    using kvinfill::bDistChanged;
    const CLast& l = m_last;
    // The spacing gets a tolerance and the other settings must match exactly: 600 to 601 is no
    // change, 600 to 601.5 is one.
    if (m_bDormer != l.m_bDormer || m_bCentre != l.m_bCentre || m_bEavesBeam != l.m_bEavesBeam ||
        std::fabs(m_dSpacing - l.m_dSpacing) > kvinfill::dChangeTolerance ||
        m_nCeilingJoistDir != l.m_nCeilingJoistDir || m_nBinderLevel != l.m_nBinderLevel)
        return true;
    // The attic joist and collar settings count only with a dormer. The flag itself equals its
    // last value here, because a difference has already returned above.
    if (m_bDormer &&
        (std::fabs(m_dAtticJoistSpacing - l.m_dAtticJoistSpacing) > kvinfill::dChangeTolerance ||
         m_nAtticJoistDir != l.m_nAtticJoistDir || m_nCollarDir != l.m_nCollarDir))
        return true;
    if (m_bStartJoint != l.m_bStartJoint || m_bEndJoint != l.m_bEndJoint || m_bSiteCutOpening != l.m_bSiteCutOpening)
        return true;
    // Distances only, so that moving the whole section is no change.
    if (bDistChanged(m_pntCorner1, m_pntStartJoint, l.m_pntCorner1, l.m_pntStartJoint) ||
        bDistChanged(m_pntCorner1, m_pntEndJoint, l.m_pntCorner1, l.m_pntEndJoint) ||
        bDistChanged(m_pntCorner1, m_pntCorner2, l.m_pntCorner1, l.m_pntCorner2) ||
        bDistChanged(m_pntCorner1, m_pntCorner3, l.m_pntCorner1, l.m_pntCorner3) ||
        bDistChanged(m_pntCorner1, m_pntCorner4, l.m_pntCorner1, l.m_pntCorner4) ||
        bDistChanged(m_pntCorner2, m_pntCorner3, l.m_pntCorner2, l.m_pntCorner3) ||
        bDistChanged(m_pntCorner2, m_pntCorner4, l.m_pntCorner2, l.m_pntCorner4) ||
        bDistChanged(m_pntCorner3, m_pntCorner4, l.m_pntCorner3, l.m_pntCorner4))
        return true;
    // The arrays come last because they need a walk over their points.
    return bPointArrayChanged(m_arProfileJoints, l.m_arProfileJoints) ||
           bPointArrayChanged(m_arCeilingOpenings, l.m_arCeilingOpenings) ||
           bPointArrayChanged(m_arRafterOpenings, l.m_arRafterOpenings);
}

// Compares the number of points, then the place of the first point, then the distance from each
// point to its next.
bool CRInfillSection::bPointArrayChanged(const CGPointArray& aNow, const CGPointArray& aLast) const
{
    if (aNow.GetSize() != aLast.GetSize())
        return true;
    // Both arrays are empty here, and the test below needs a first point.
    if (aNow.GetSize() == 0)
        return false;
    // Ties the array to the section. Without it, an opening pushed along by 500 would keep all its
    // side lengths and pass as unchanged.
    if (kvinfill::bDistChanged(m_pntCorner1, aNow[0], m_last.m_pntCorner1, aLast[0]))
        return true;
    // The sizes are equal by now, so one index serves both arrays.
    for (INT_PTR i = 0; i < aNow.GetSize(); ++i)
        if (kvinfill::bDistChanged(aNow[i], aNow.GetNextPnt(i), aLast[i], aLast.GetNextPnt(i)))
            return true;
    return false;
}

// Without a profile truss the answer is false; otherwise family 0 and variant 1 must both match.
bool CRInfillSection::bProfileIsHip() const
{
    return m_pProfileTruss != nullptr && m_pProfileTruss->m_Type.m_nFamily == 0 &&
           m_pProfileTruss->m_Type.m_nVariant == 1;
}

// Only a profile truss with a design file makes the attic depend on the dormer flag. In all other
// cases, including no profile truss at all, the attic is enabled.
bool CRInfillSection::bAtticEnabled() const
{
    if (m_pProfileTruss != nullptr && m_pProfileTruss->bHasDesignFile())
        return m_bDormer;
    return true;
}

// The first member with a design file settles it. Null entries are passed over, and a section
// without members gives false.
bool CRInfillSection::bHasDesignedMember() const
{
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (auto* pMember = static_cast<CRTruss*>(m_arMembers.GetAt(i)); pMember != nullptr && pMember->bHasDesignFile())
            return true;
    return false;
}

// Indices 0 to 3 stand for corners 1 to 4, the same order GetOutline uses, so an outline can be
// read out and put back unchanged. The stored state is not touched, so a new shape shows up in
// bHasChanged.
void CRInfillSection::vSetOutline(const COutline& outline)
{
    m_pntCorner1 = outline.m_pnt[0];
    m_pntCorner2 = outline.m_pnt[1];
    m_pntCorner3 = outline.m_pnt[2];
    m_pntCorner4 = outline.m_pnt[3];
}

// Fills the caller's object and returns that same object, so the call can be used directly in an
// expression.
CRInfillSection::COutline& CRInfillSection::GetOutline(COutline& outline) const
{
    outline.m_pnt[0] = m_pntCorner1;
    outline.m_pnt[1] = m_pntCorner2;
    outline.m_pnt[2] = m_pntCorner3;
    outline.m_pnt[3] = m_pntCorner4;
    return outline;
}

// The truss is handed to the document as well as to this section, because Serialize stores members
// as indices into the document's truss array.
void CRInfillSection::vAddMember(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pTruss == nullptr)
        return;
    pTruss->vAdd(pDoc);
    pTruss->vAddInfillSection(this);
    m_arMembers.Add(pTruss);
}

// Members follow the layer of the profile truss; without one they keep the layer they have.
void CRInfillSection::vSetMemberLayers()
{
    if (m_pProfileTruss == nullptr)
        return;
    const int nLayer = m_pProfileTruss->nGetLayer();
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (auto* pMember = static_cast<CRTruss*>(m_arMembers.GetAt(i)))
            pMember->vSetLayer(nLayer);
}

void CRInfillSection::vSetMemberHeight(CRTruss* pTruss, double dLevel)
{
    if (pTruss != nullptr)
        vSetTrussLevel(pTruss, dLevel);
}

// Reads and writes one record in a fixed order, so both branches must change together. Trusses are
// stored as indices, which means the document's truss array must already be filled when a section
// is read. Without a document of the expected class the format counts as 0 and there are no
// trusses to name.
void CRInfillSection::Serialize(CArchive& ar)
{
    auto* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    const int nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;

    if (ar.IsStoring())
    {
        // Gives -1 for a null pointer or a missing array, the value pTrussAtIndex turns back into
        // null.
        auto nIndexOf = [pTrusses](const CObject* pTruss) {
            return pTruss != nullptr && pTrusses != nullptr ? iFindInArray(*pTrusses, pTruss) : -1;
        };
        ar << (short)(m_bCentre ? 1 : 0) << m_dSpacing << m_dAtticJoistSpacing;
        ar << (int32_t)m_nAtticJoistDir << (int32_t)m_nBinderLevel << (int32_t)m_nCeilingJoistDir;
        // Kept in a variable because it also decides below whether the members are written.
        const int nProfile = nIndexOf(m_pProfileTruss);
        ar << (int32_t)nProfile << (int32_t)nIndexOf(m_pSecondTruss);
        m_pntLineStart.Serialize(ar);
        m_pntLineEnd.Serialize(ar);
        // Members only make sense with the truss that bounds them.
        if (nProfile == -1)
            ar << (int32_t)0;
        else
        {
            // The count includes members whose index comes out negative, so the reader still finds
            // as many numbers as it expects.
            ar << (int32_t)m_arMembers.GetSize();
            for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
                ar << (int32_t)nIndexOf(m_arMembers.GetAt(i));
        }
        ar << (short)(m_bEavesBeam ? 1 : 0);
        for (CGPoint* p : {&m_pntCorner1, &m_pntCorner2, &m_pntCorner3, &m_pntCorner4})
            p->Serialize(ar);
        ar << (short)(m_bStartJoint ? 1 : 0) << (short)(m_bEndJoint ? 1 : 0);
        m_pntStartJoint.Serialize(ar);
        m_pntEndJoint.Serialize(ar);
        m_arCeilingOpenings.Serialize(ar);
        m_arRafterOpenings.Serialize(ar);
        m_arProfileJoints.Serialize(ar);
        SerializeBool(ar, m_bSiteCutOpening);
        // These limits must match those of the reading branch: below 268 the record ends here, and
        // below 479 it ends after the next flag.
        if (nFormat >= 268)
            SerializeBool(ar, m_bUnclamped);
        if (nFormat >= 479)
            ar << (int32_t)m_nCollarDir;
        return;
    }

    // The project's own section is read again over its last values.
    m_arMembers.RemoveAll();
    // Formats before 210 hold no point arrays, so points from an earlier read would remain if they
    // were not cleared here.
    m_arCeilingOpenings.RemoveAll();
    m_arRafterOpenings.RemoveAll();
    m_arProfileJoints.RemoveAll();
    // Older records begin directly with the truss indices, and these settings then keep the values
    // they had.
    if (nFormat >= 195)
    {
        m_bCentre = kvinfill::bReadShortBool(ar);
        ar >> m_dSpacing >> m_dAtticJoistSpacing;
        m_nAtticJoistDir = kvinfill::nReadInt32(ar);
        m_nBinderLevel = kvinfill::nReadInt32(ar);
        m_nCeilingJoistDir = kvinfill::nReadInt32(ar);
    }
    // An index outside the array throws, which ends the read at this point.
    m_pProfileTruss = kvinfill::pTrussAtIndex(pTrusses, kvinfill::nReadInt32(ar));
    if (m_pProfileTruss != nullptr)
        m_pProfileTruss->vAddInfillSection(this);
    m_pSecondTruss = kvinfill::pTrussAtIndex(pTrusses, kvinfill::nReadInt32(ar));
    if (m_pSecondTruss != nullptr)
        m_pSecondTruss->vAddInfillSection(this);
    m_pntLineStart.Serialize(ar);
    m_pntLineEnd.Serialize(ar);
    const int nMembers = kvinfill::nReadInt32(ar);
    for (int i = 0; i < nMembers; ++i)
    {
        // Read before it is tested, so that a skipped member still uses up its place in the
        // record.
        const int nIndex = kvinfill::nReadInt32(ar);
        // A member that was not in the truss array when saved is skipped.
        if (nIndex < 0)
            continue;
        m_arMembers.Add(kvinfill::pTrussAtIndex(pTrusses, nIndex));
    }
    // Linked only after all indices have been read, so a bad index throws before any member has
    // been given this section.
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        static_cast<CRTruss*>(m_arMembers.GetAt(i))->vAddInfillSection(this);
    // The dormer flag is not part of the record. It is taken from the profile truss if that has a
    // design file, and otherwise keeps its value.
    if (m_pProfileTruss != nullptr && m_pProfileTruss->bHasDesignFile())
        m_bDormer = m_pProfileTruss->bHasDormer();

    // Each later field is read only from the formats that hold it; the
    // record ends at the first one the file's format lacks.
    [&] {
        // A return leaves only the enclosing lambda, so the state is still stored afterwards. A
        // file of format 230, for example, yields the eaves beam, corners, joints and point arrays
        // and stops before the site-cut flag.
        if (nFormat < 199)
            return;
        m_bEavesBeam = kvinfill::bReadShortBool(ar);
        if (nFormat < 210)
            return;
        for (CGPoint* p : {&m_pntCorner1, &m_pntCorner2, &m_pntCorner3, &m_pntCorner4})
            p->Serialize(ar);
        m_bStartJoint = kvinfill::bReadShortBool(ar);
        m_bEndJoint = kvinfill::bReadShortBool(ar);
        m_pntStartJoint.Serialize(ar);
        m_pntEndJoint.Serialize(ar);
        m_arCeilingOpenings.Serialize(ar);
        m_arRafterOpenings.Serialize(ar);
        m_arProfileJoints.Serialize(ar);
        if (nFormat < 258)
            return;
        SerializeBool(ar, m_bSiteCutOpening);
        if (nFormat < 268)
        {
            // Set explicitly, since a section read a second time could still carry true from
            // before.
            m_bUnclamped = false;
            return;
        }
        SerializeBool(ar, m_bUnclamped);
        if (nFormat < 479)
            return;
        m_nCollarDir = kvinfill::nReadInt32(ar);
    }();
    // A section just read keeps its members until something changes.
    vStoreComputedState();
}

// Compares each section with the first one for a single setting, chosen by number. An empty list
// and a single section both count as the same. The entries must not be null.
bool bSameInfillValue(int nSetting, const CPBaseAr<CRInfillSection*>& aSections)
{
    if (aSections.GetSize() == 0)
        return true;
    const CRInfillSection* pFirst = aSections[0];
    for (INT_PTR i = 1; i < aSections.GetSize(); ++i)
    {
        const CRInfillSection* p = aSections[i];
        bool bSame = true;
        switch (nSetting)
        {
        // The tolerance applies against the first section, not between neighbours: 600, 600.4 and
        // 599.7 count as the same, although the last two are 0.7 apart. It is finer than the one
        // bHasChanged uses.
        case 0: bSame = std::fabs(p->m_dSpacing - pFirst->m_dSpacing) <= 0.5; break;
        case 1: bSame = p->m_bCentre == pFirst->m_bCentre; break;
        case 2: bSame = std::fabs(p->m_dAtticJoistSpacing - pFirst->m_dAtticJoistSpacing) <= 0.5; break;
        case 3: bSame = p->m_nAtticJoistDir == pFirst->m_nAtticJoistDir; break;
        case 4: bSame = p->m_nBinderLevel == pFirst->m_nBinderLevel; break;
        case 5: bSame = p->m_nCeilingJoistDir == pFirst->m_nCeilingJoistDir; break;
        case 6: bSame = p->m_bEavesBeam == pFirst->m_bEavesBeam; break;
        case 7: bSame = p->m_bDormer == pFirst->m_bDormer; break;
        // A number without a case counts as the same, whatever the sections hold.
        default: return true;
        }
        if (!bSame)
            return false;
    }
    return true;
}
