// The units in which the user sees and types loads. Stored loads are always
// newtons (per square metre, per metre or plain); the project's unit record
// converts them for display and names the unit.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"

class CArchive;
class CGPoint;

class CRUnitConverter
{
public:
    virtual ~CRUnitConverter() = default;
    // The entry of the unit list at the selected index.
    virtual CString strGetUnitName();
    // Appends the unit names, in list order.
    virtual void vGetUnitNames(CStringArray& arNames) = 0;
    // bToShown: stored -> shown; else typed -> stored.
    virtual double dConvert(double dValue, bool bToShown) = 0;
    virtual void vGetDecimals(short& nMinimum, short& nMaximum) = 0;
    virtual void vSetUnit(int nUnit) { m_nUnit = nUnit; }
    virtual int nGetUnit() const { return m_nUnit; }

protected:
    int m_nUnit = 0;
};

// Uniform (dead) loads: 0 "kN/m²" (the default), 1 "N/m²".
class CRDeadLoadConverter : public CRUnitConverter
{
public:
    void vGetUnitNames(CStringArray& arNames) override;
    double dConvert(double dValue, bool bToShown) override;
    void vGetDecimals(short& nMinimum, short& nMaximum) override;
};

// The project's record: one converter per kind of quantity, index 0 the
// uniform load. A quantity outside the list raises the framework's
// invalid-argument exception.
class CRUnit : public CObject
{
    DECLARE_DYNAMIC(CRUnit)
public:
    enum { QUANTITY_DEAD_LOAD = 0 };

    CRUnit();
    ~CRUnit() override;
    CRUnit(const CRUnit&) = delete;
    CRUnit& operator=(const CRUnit&) = delete;

    double dConvert(int nQuantity, double dValue, bool bToShown);
    int nGetUnit(int nQuantity);
    void vSetUnit(int nQuantity, int nUnit);
    CString strGetUnitName(int nQuantity);
    void vGetUnitNames(int nQuantity, CStringArray& arNames);
    void vGetDecimals(int nQuantity, short& nMinimum, short& nMaximum);
    // True when bForce is set or the uniform load is shown in kilonewtons.
    bool bIsBaseUnit(bool bForce);
    // A length for a prompt: at most nDecimals decimals, and "mm" after it
    // when it is shown without decimals. The kind is taken for every
    // quantity alike.
    CString strFormatLength(int nKind, int nDecimals, double dValue) const;
    // A coordinate pair as the prompts show it, "x,y" in whole units.
    CString strFormatPair(int nKind, int nFlags, const CGPoint& pt) const;

    // The converters' units as a count and one 32-bit value each; a file
    // with more values than this program knows has the rest skipped.
    void Serialize(CArchive& ar) override;

private:
    CRUnitConverter* pConverter(int nQuantity);

    CArray<CRUnitConverter*, CRUnitConverter*> m_aConverters;
};
