// The document's truss lists and the records kept over them: the combined
// truss array, the production-set index, the quote tracker and the clash
// points of the 3D drawing objects.
#include "app/KapDoc.h"

#include "core/R3DDrawingObject.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RProductionSetIndex.h"
#include "dialogs/RQuoteTracker.h"
#include "printing/PathHelpers.h"
#include "truss/Truss.h"

#include <algorithm>
#include <utility>

void CKapDoc::CRTrussRecordsDeleter::operator()(CRProductionSetIndex* p) const { delete p; }

CRTrussAr* CKapDoc::pGetAllTrussAr()
{
    // Read through const views: a writable hand-out of the sources would mark
    // them changed at every call.
    const CRTrussAr& aTrusses = m_aTrusses;
    const CRObAr& aBasic = m_aBasicTrusses;
    const INT_PTR nTrusses = aTrusses.GetSize(), nBasic = aBasic.GetSize();
    const auto vFill = [&] {
        // Passes over a house ask for it per truss: it is filled again in
        // place, not freed and grown anew each time.
        if (m_aAllTrusses.GetSize() != nTrusses + nBasic)
            m_aAllTrusses.SetSize(nTrusses + nBasic);
        CObject** pAll = m_aAllTrusses.GetData();
        std::copy_n(aTrusses.GetData(), nTrusses, pAll);
        std::copy_n(aBasic.GetData(), nBasic, pAll + nTrusses);
    };
    // Only the framework's thread asks the arrays' versions (an array has one
    // asker). While none of the three moved on since its last fill, the
    // combined array holds what a fill would put there, and a caller's change
    // through the returned pointer moves its version on as well.
    if (bAsksArrayVersions())
    {
        const unsigned long long nTrussesSeen = aTrusses.KvVersion(), nBasicSeen = aBasic.KvVersion();
        if (nTrussesSeen == m_anAllTrussesSeen[0] && nBasicSeen == m_anAllTrussesSeen[1] &&
            std::as_const(m_aAllTrusses).KvVersion() == m_anAllTrussesSeen[2])
            return &m_aAllTrusses;
        vFill();
        // The sources' versions were asked before the copy, so a change made
        // meanwhile moves them on past what is kept.
        m_anAllTrussesSeen[0] = nTrussesSeen;
        m_anAllTrussesSeen[1] = nBasicSeen;
        m_anAllTrussesSeen[2] = std::as_const(m_aAllTrusses).KvVersion();
        return &m_aAllTrusses;
    }
    // Another thread (the 3D window's render thread) writes only where the
    // combined array differs, so that it marks the array changed only then.
    const CRTrussAr& aAll = m_aAllTrusses;
    if (aAll.GetSize() != nTrusses + nBasic || !std::equal(aTrusses.GetData(), aTrusses.GetData() + nTrusses, aAll.GetData()) ||
        !std::equal(aBasic.GetData(), aBasic.GetData() + nBasic, aAll.GetData() + nTrusses))
    {
        vFill();
        // Marked once more when the copy is done: the framework's thread may
        // have taken the mark of the copy's start while the copy ran, and its
        // next ask must find the array changed since its own last fill.
        (void)m_aAllTrusses.GetData();
    }
    return &m_aAllTrusses;
}

void CKapDoc::vRebuildPrintMarkIndex()
{
    if (!m_pProductionSetIndex)
        m_pProductionSetIndex.reset(new CRProductionSetIndex);
    m_pProductionSetIndex->vClear();
    // The combined array as it stands: the caller decides when it is rebuilt.
    for (INT_PTR i = 0; i < m_aAllTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aAllTrusses.pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_bInProductionSetIndex)
            m_pProductionSetIndex->vAdd(pTruss);
    }
}

void CKapDoc::vReplaceDependentTrusses()
{
    // No truss of this program is placed relative to another (neither the
    // truss nor its auxiliary data keeps such a relation, nor does the
    // project file), so nothing is moved or collected: what remains of the
    // pass is its closing update, which drops the dimension lines whose
    // measured objects went.
    vUpdateModel(2);
}

CRTruss* CKapDoc::pFindTrussInProductionSet(const CString& strMark, short nSet)
{
    if (!m_pProductionSetIndex)
        m_pProductionSetIndex.reset(new CRProductionSetIndex);
    return m_pProductionSetIndex->pFind(this, strMark, nSet);
}

CString CKapDoc::strGetZqiPathIn(const CString& strName, const CString& strFolder) const
{
    if (strFolder.IsEmpty())
        return strGetZqiPath(strName);
    return strCombinePath(strCombinePath(strGetDesignFolder(), strFolder), strName, ".zqi");
}

void CKapDoc::vRefreshTrusses(int)
{
    // A copy: reading a design state may rebuild the shared all-truss list.
    CObArray aTrusses;
    aTrusses.Append(*pGetAllTrussAr());
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = static_cast<CRTruss*>(aTrusses[i]))
            pTruss->vReadDesignState(this);
    UpdateAllViews(nullptr);
}
