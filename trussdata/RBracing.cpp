#include "trussdata/RBracing.h"

#include "platform/afx/AfxException.h"
#include "runtime/DebugTrace.h"

IMPLEMENT_DYNAMIC(CRBracData, CObject)
IMPLEMENT_DYNAMIC(CRBracing, CObject)

CRBracData& CRBracData::operator=(const CRBracData& src)
{
    m_nId = src.m_nId;
    m_nNumber = src.m_nNumber;
    m_nMode = src.m_nMode;
    m_nCode = src.m_nCode;
    m_nCovering = src.m_nCovering;
    m_dValue = src.m_dValue;
    return *this;
}

CRBracing::CRBracing() { vSetDefaults(); }

CRBracing::~CRBracing() = default;

CRBracing::CRBracing(const CRBracing& src) : CObject(), m_aItems(src.m_aItems)
{
    m_bActive = src.m_bActive;
}

CRBracing& CRBracing::operator=(const CRBracing& src)
{
    if (this == &src)
        return *this;
    m_aItems.Copy(src.m_aItems);
    m_bActive = src.m_bActive;
    return *this;
}

void CRBracing::vSetDefaults()
{
    m_bActive = 1;
    m_bOwnValues = 1;
    const CRBracData aDefaults[] = {{0, 1, 1, 2, 400.0, 0}, {1, 2, 1, 0, 0.0, 0}, {2, 3, 2, 1, 0.0, 0},
                                    {3, 4, 1, 3, 0.0, 0},   {4, 5, 1, 2, 500.0, 0}};
    m_aItems.SetSize(5);
    for (int i = 0; i < 5; ++i)
        m_aItems[i] = aDefaults[i];
}

void CRBracing::vRemoveAll() { m_aItems.RemoveAll(); }

void CRBracing::vAddItem(int nId, int nNumber, int nMode, int nCode, double dValue, int nCovering)
{
    m_aItems.Add(CRBracData(nId, nNumber, nMode, nCode, dValue, nCovering));
}

bool CRBracing::bHasItem(int nId) const { return pFindItem(nId) != nullptr; }

int CRBracing::nGetIdAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= nGetCount())
        AfxThrowInvalidArgException();
    return pItemAt(nIndex)->m_nId;
}

int CRBracing::nGetKindOf(int nId) const
{
    for (int i = 0; i < nGetCount(); ++i) {
        if (pItemAt(i)->m_nId == 0)
            return nId;
        if (pItemAt(i)->m_nId == nId)
            return pItemAt(i)->m_nNumber;
    }
    return 0;
}

const CRBracData* CRBracing::pFindItem(int nId) const
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nId == nId)
            return pItemAt(i);
    return nullptr;
}

template <class Fn> void CRBracing::vForEachItem(int nId, Fn fnChange)
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nId == nId)
            fnChange(*pEditAt(i));
}

int CRBracing::nGetItemValue(int nId) const
{
    const CRBracData* p = pFindItem(nId);
    return p ? p->m_nCode : 0;
}

void CRBracing::vSetItemValue(int nId, int nCode)
{
    vForEachItem(nId, [nCode](CRBracData& item) { item.m_nCode = nCode; });
}

double CRBracing::dGetItemDouble(int nId) const
{
    const CRBracData* p = pFindItem(nId);
    return p ? p->m_dValue : 0.0;
}

void CRBracing::vSetItemDouble(int nId, double dValue)
{
    vForEachItem(nId, [dValue](CRBracData& item) { item.m_dValue = dValue; });
}

void CRBracing::vSetItemExtra(int nId, int nCovering)
{
    vForEachItem(nId, [nCovering](CRBracData& item) { item.m_nCovering = nCovering; });
}

void CRBracing::vDebugPrint(int nCategory) const
{
    if (nCategory != 14)
        return;
    CString strLine;
    strLine.Format("CRBracing active %d own %d", m_bActive, m_bOwnValues);
    vTrace(0, strLine);
    for (int i = 0; i < m_aItems.GetSize(); ++i)
    {
        const CRBracData* p = pItemAt(i);
        strLine.Format("\tid %d number %d mode %d code %d value %g covering %d", p->m_nId, p->m_nNumber, p->m_nMode,
                       p->m_nCode, p->m_dValue, p->m_nCovering);
        vTrace(0, strLine);
    }
}
