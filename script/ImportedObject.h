// An imported drawing of a project: the objects its import made, and for
// each group name of the drawing whether that group is switched on.
#pragma once

#include "core/RObAr.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRObject;

class CImportedObject : public CObject
{
    DECLARE_DYNAMIC(CImportedObject)
public:
    CImportedObject() = default;

    // A name the table does not hold counts as on.
    bool bIsGroupOn(const CString& strName) const;
    void vSwitchGroupOn(const CString& strName);
    void vSwitchGroupOff(const CString& strName);
    bool bHoldsObject(const CRObject* pObject) const;
    void vAddObject(CRObject* pObject);
    void vRemoveObject(CRObject* pObject);
    // Out of the document's list of imported drawings; its objects stay in
    // the document as ordinary objects.
    void vRemove(CKapDoc* pDoc);

    // The drawing's objects; the document owns them.
    CRObAr m_aObjects;

private:
    // 1 on, 0 off.
    CMap<CString, LPCTSTR, int, int> m_mapGroupOn;
};

// The imported drawing of the document whose object list holds the object;
// none without a document.
CImportedObject* pFindImportedObject(CKapDoc* pDoc, const CRObject* pObject);
