/*
 * Keeps a list of dead loads and answers questions about it by searching from the front. Lookups
 * take the first match and return 0 without one, so only bHasItem tells a missing load from one of
 * zero; the setters change every match. Reads go through pItemAt and changes through pEditAt,
 * which keeps the two kinds of access to the shared array apart.
 */
#include "trussdata/RDeadLoad.h"

#include "core/GPoint.h"
#include "platform/afx/AfxException.h"
#include "runtime/DebugTrace.h"

IMPLEMENT_DYNAMIC(CRDead, CObject)
IMPLEMENT_DYNAMIC(CRDeadLoad, CObject)

namespace kvdeadload
{
// The design program keeps load factors in single precision.
const double dDefaultFactor = double(1.2f);
} // namespace kvdeadload

CRDead& CRDead::operator=(const CRDead& src)
{
    m_nLoadNo = src.m_nLoadNo;
    m_nMemberKind = src.m_nMemberKind;
    m_dLoad = src.m_dLoad;
    m_dFactor = src.m_dFactor;
    return *this;
}

CRDeadLoad::CRDeadLoad() { vSetDefaults(); }

CRDeadLoad::~CRDeadLoad() = default;

// The own-values flag is not taken over: the copy starts with the 1 of its member initializer,
// whatever the source holds.
CRDeadLoad::CRDeadLoad(const CRDeadLoad& src) : CObject(), m_aItems(src.m_aItems)
{
    m_bActive = src.m_bActive;
}

CRDeadLoad& CRDeadLoad::operator=(const CRDeadLoad& src)
{
    if (this == &src)
        return *this;
    m_aItems.Copy(src.m_aItems);
    m_bActive = src.m_bActive;
    return *this;
}

// Replaces whatever the list held, since entries beyond the fourth are dropped. The index becomes
// the load number and the kind is 0 throughout, so dGetLoadByKind(0) on a default record finds the
// first entry and returns 750.
void CRDeadLoad::vSetDefaults()
{
    m_bActive = 1;
    m_bOwnValues = 1;
    m_aItems.SetSize(4);
    const double adLoads[] = {750.0, 300.0, 300.0, 900.0};
    for (int i = 0; i < 4; ++i)
        m_aItems[i] = CRDead(i, 0, adLoads[i], kvdeadload::dDefaultFactor);
}

void CRDeadLoad::vRemoveAll() { m_aItems.RemoveAll(); }

void CRDeadLoad::vAddItem(int nLoadNo, int nMemberKind, double dLoad, double dFactor)
{
    m_aItems.Add(CRDead(nLoadNo, nMemberKind, dLoad, dFactor));
}

const CRDead* CRDeadLoad::pFindItem(int nLoadNo) const
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nLoadNo == nLoadNo)
            return pItemAt(i);
    return nullptr;
}

bool CRDeadLoad::bHasItem(int nLoadNo) const { return pFindItem(nLoadNo) != nullptr; }

double CRDeadLoad::dGetLoad(int nLoadNo) const
{
    const CRDead* p = pFindItem(nLoadNo);
    return p ? p->m_dLoad : 0.0;
}

double CRDeadLoad::dGetFactor(int nLoadNo) const
{
    const CRDead* p = pFindItem(nLoadNo);
    return p ? p->m_dFactor : 0.0;
}

double CRDeadLoad::dGetLoadByKind(int nMemberKind) const
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nMemberKind == nMemberKind)
            return pItemAt(i)->m_dLoad;
    return 0.0;
}

void CRDeadLoad::vSetLoad(int nLoadNo, double dLoad)
{
    // The loop runs on after a match because load numbers may repeat. An entry that already has
    // the same bits is not opened for editing.
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nLoadNo == nLoadNo && !bSameBits(pItemAt(i)->m_dLoad, dLoad))
            pEditAt(i)->m_dLoad = dLoad;
}

void CRDeadLoad::vSetFactor(int nLoadNo, double dFactor)
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nLoadNo == nLoadNo && !bSameBits(pItemAt(i)->m_dFactor, dFactor))
            pEditAt(i)->m_dFactor = dFactor;
}

int CRDeadLoad::nGetItemNo(int nIndex) const
{
    // The index is checked here, before the array is touched, so a negative one raises the same
    // exception as one past the end.
    if (nIndex < 0 || nIndex >= nGetCount())
        AfxThrowInvalidArgException();
    return pItemAt(nIndex)->m_nLoadNo;
}

int CRDeadLoad::nGetItemKind(int nIndex) const
{
    if (nIndex < 0 || nIndex >= nGetCount())
        AfxThrowInvalidArgException();
    return pItemAt(nIndex)->m_nMemberKind;
}

void CRDeadLoad::vDebugPrint(int nCategory) const
{
    if (nCategory != 14)
        return;
    CString strLine;
    strLine.Format("CRDeadLoad active %d own %d", m_bActive, m_bOwnValues);
    vTrace(0, strLine);
    for (int i = 0; i < m_aItems.GetSize(); ++i)
    {
        const CRDead* p = pItemAt(i);
        strLine.Format("\tload %d kind %d value %g factor %g", p->m_nLoadNo, p->m_nMemberKind, p->m_dLoad, p->m_dFactor);
        vTrace(0, strLine);
    }
}
