/*
 * Keeps one converter per load quantity and sends each call for a quantity through pConverter,
 * which checks the index. The converters hold the selected unit and do the arithmetic, so stored
 * loads stay in newtons whichever unit is shown.
 */
#include "loads/RUnit.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

IMPLEMENT_DYNAMIC(CRUnit, CObject)

CString CRUnitConverter::strGetUnitName()
{
    CStringArray arNames;
    vGetUnitNames(arNames);
    // A unit index the list lacks (from a newer file) shows as the default.
    if (m_nUnit >= 0 && m_nUnit < arNames.GetSize())
        return arNames[m_nUnit];
    // An empty list gives an empty string instead of an access to entry 0.
    return arNames.GetSize() > 0 ? arNames[0] : CString();
}

void CRDeadLoadConverter::vGetUnitNames(CStringArray& arNames)
{
    CString str;
    str.LoadString(64938);
    arNames.Add(str);
    str.LoadString(64939);
    arNames.Add(str);
}

double CRDeadLoadConverter::dConvert(double dValue, bool bToShown)
{
    // An index other than 1 converts as kilonewtons, matching the fallback to the first name. In
    // unit 0 a stored 1500 shows as 1.5, and a typed 1.5 is stored as 1500.
    if (m_nUnit == 1)
        return dValue;
    return bToShown ? dValue / 1000.0 : dValue * 1000.0;
}

void CRDeadLoadConverter::vGetDecimals(short& nMinimum, short& nMaximum)
{
    if (m_nUnit == 1)
    {
        nMinimum = 0;
        nMaximum = 1;
        return;
    }
    // The third decimal of a kilonewton is one newton.
    nMinimum = 2;
    nMaximum = 3;
}

CRUnit::CRUnit() { m_aConverters.Add(new CRDeadLoadConverter); }

CRUnit::~CRUnit()
{
    // The array holds plain pointers, so the record has to delete the converters itself.
    for (INT_PTR i = 0; i < m_aConverters.GetSize(); ++i)
        delete m_aConverters[i];
    m_aConverters.RemoveAll();
}

CRUnitConverter* CRUnit::pConverter(int nQuantity)
{
    if (nQuantity < 0 || nQuantity >= m_aConverters.GetSize())
        AfxThrowInvalidArgException();
    return m_aConverters[nQuantity];
}

double CRUnit::dConvert(int nQuantity, double dValue, bool bToShown)
{
    return pConverter(nQuantity)->dConvert(dValue, bToShown);
}

int CRUnit::nGetUnit(int nQuantity) { return pConverter(nQuantity)->nGetUnit(); }

void CRUnit::vSetUnit(int nQuantity, int nUnit) { pConverter(nQuantity)->vSetUnit(nUnit); }

CString CRUnit::strGetUnitName(int nQuantity) { return pConverter(nQuantity)->strGetUnitName(); }

void CRUnit::vGetUnitNames(int nQuantity, CStringArray& arNames) { pConverter(nQuantity)->vGetUnitNames(arNames); }

void CRUnit::vGetDecimals(int nQuantity, short& nMinimum, short& nMaximum)
{
    pConverter(nQuantity)->vGetDecimals(nMinimum, nMaximum);
}

bool CRUnit::bIsBaseUnit(bool bForce) { return bForce || nGetUnit(QUANTITY_DEAD_LOAD) == 0; }

void CRUnit::Serialize(CArchive& ar)
{
    const int nOwn = int(m_aConverters.GetSize());
    if (ar.IsStoring())
    {
        ar << nOwn;
        for (int i = 0; i < nOwn; ++i)
            ar << m_aConverters[i]->nGetUnit();
        return;
    }
    int nStored = 0;
    ar >> nStored;
    // All stored values are read, even those without a converter, so that the archive stands at
    // the next record afterwards. With a count of 3 and one converter, the last two are dropped.
    for (int i = 0; i < nStored; ++i)
    {
        int nUnit = 0;
        ar >> nUnit;
        if (i < nOwn)
            m_aConverters[i]->vSetUnit(nUnit);
    }
}
