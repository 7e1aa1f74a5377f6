// What a project keeps beside its model: its print settings and the folder
// its print forms are taken from.
#pragma once

#include "platform/afx/AfxString.h"
#include "printing/RPrint.h"

class CRProjectData
{
public:
    CRProjectData() = default;

    CRPrint m_print;
    // Empty: the program's system folder holds the forms.
    CString m_strFormsFolder;
};
