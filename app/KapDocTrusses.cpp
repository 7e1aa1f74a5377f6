// The document's truss lists and the records kept over them: the combined
// truss array, the production-set index, the quote tracker and the clash
// points of the 3D drawing objects.
#include "app/KapDoc.h"

#include "core/R3DDrawingObject.h"
#include "dialogs/RProductionSetIndex.h"
#include "dialogs/RQuoteTracker.h"
#include "printing/PathHelpers.h"
#include "truss/Truss.h"

#include <algorithm>

void CKapDoc::CRTrussRecordsDeleter::operator()(CRProductionSetIndex* p) const { delete p; }

CRTrussAr* CKapDoc::pGetAllTrussAr()
{
    // Passes over a house ask for it per truss: it is filled again in place,
    // not freed and grown anew each time.
    const INT_PTR nTrusses = m_aTrusses.GetSize(), nBasic = m_aBasicTrusses.GetSize();
    m_aAllTrusses.SetSize(nTrusses + nBasic);
    std::copy_n(m_aTrusses.GetData(), nTrusses, m_aAllTrusses.GetData());
    std::copy_n(m_aBasicTrusses.GetData(), nBasic, m_aAllTrusses.GetData() + nTrusses);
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
