// What a project keeps beside its model: its print settings and the folder
// its print forms are taken from.
#pragma once

#include "core/RObAr.h"
#include "platform/afx/AfxString.h"
#include "printing/RPrint.h"

class CRDrawingObList;
class CRObject;

class CRProjectData
{
public:
    CRProjectData() = default;

    CRPrint m_print;
    // Empty: the program's system folder holds the forms.
    CString m_strFormsFolder;

    // Module lines, hoist load lines, section lines and 3D drawing objects of
    // the two drawing lists, gathered again on every full model update; the
    // lists do not own them.
    CRObAr m_aModuleLines, m_aHoistLoadLines, m_aSectionLines, m_a3DDrawingObjects;
    void vRebuildTypeLists(CRDrawingObList& lstBottom, CRDrawingObList& lstTop);
    // Objects of other types are left out.
    void vAddToTypeList(CRObject* pObject);
};
