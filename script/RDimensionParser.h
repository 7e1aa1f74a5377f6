// A dimension block of a design script: its kind, its named settings, its
// position and its measure points, each a plan point with the kind of
// object it lies on. At the end of the script the block becomes a
// dimension line on the objects the same script made.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <vector>

class CKapDoc;
class CRMLine;
class CRMPoint;
class CRMeasObj;
class CStdioFile;
class CGLine;

// A name bound to a variable that a block line sets.
template <class T>
struct MemberVar
{
    CString strName;
    T* pValue = nullptr;
};

// Named variables of one value type; text becomes a value by the script's
// number rules.
template <class T>
class CRVarList : public std::vector<MemberVar<T>>
{
public:
    void vAddVar(const CString& strName, T& value, T defaultValue)
    {
        value = defaultValue;
        MemberVar<T> var;
        var.strName = strName;
        var.pValue = &value;
        this->push_back(var);
    }
    // False when no variable has the name (without case).
    bool bSet(const CString& strName, const CString& strValue);
};

class CRDimensionParser : public CRVarList<int>
{
public:
    enum { KIND_LINE = 0, KIND_ANGLE = 1, KIND_ZLEVEL = 2 };

    struct MPoint
    {
        double x = 0.0;
        double y = 0.0;
        short nKind = 0;
        short nSecondKind = 0;
    };

    CRDimensionParser(CKapDoc* pDoc, int nKind);
    CRDimensionParser(const CRDimensionParser&) = delete;
    CRDimensionParser& operator=(const CRDimensionParser&) = delete;

    // Up to the end word of the parser's kind, or the end of the file.
    void vReadBlock(CStdioFile& file);
    bool bIsEnd(const CString& strLine) const;
    // None when too few measure points find their objects.
    CRMLine* pMakeDimensionLine(const CObArray& aObjects);
    void vResolveMeasurePoints(const CObArray& aObjects, CObArray& aResult);
    CRMPoint* pResolveMeasurePoint(const CObArray& aObjects, const CGPoint& p, int nKind, int nSecondKind);

    CKapDoc* m_pDoc;
    int m_nKind;
    double m_dScale = 1.0;
    int m_nProgressive = 0;
    int m_nGroup = 0;
    int m_nDirection = 0;
    CGPoint m_ptLocation;
    double m_dParallelAngle = 0.0;
    double m_dTextHeight = 0.0;
    double m_dStrutLength = 0.0;
    std::vector<MPoint> m_aPoints;
    CRVarList<double> m_aRealVars;
};

// Whether the object is measurable and of the block's object kind code.
bool bIsDimensionObjectKind(CObject* pObject, int nKind);
CRMPoint* pMakeMiddlePoint(CRMeasObj* pObject, const CGLine& segment);
CRMPoint* pMakeIntersectionPoint(CRMeasObj* pFirst, const CGLine& first, CRMeasObj* pSecond, const CGLine& second);
// Every parser's dimension line, appended to the target after all else.
template <class T> class CGCArray;
void vMakeDimensionLines(CGCArray<CRDimensionParser>& aParsers, CObArray& aTarget);
