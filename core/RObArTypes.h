// The typed object arrays of the model. Each keeps the object array's
// behaviour and stored form; the type says what the document keeps in it.
#pragma once

#include "core/RObAr.h"

// Plain texts, kept only while older project files are read.
class CRTextAr : public CRObAr
{
public:
    CRTextAr() = default;
};

class RichTextArray : public CRObAr
{
public:
    RichTextArray() = default;
};

// Dimension lines; stored as a 16-bit count and each line's own fields.
class CRMLineAr : public CRObAr
{
public:
    CRMLineAr() = default;
    void Serialize(CArchive& ar) override;
};

// Construction lines.
class CRHelpLineAr : public CRObAr
{
public:
    CRHelpLineAr() = default;
};

class CRSpaceAr : public CRObAr
{
public:
    CRSpaceAr() = default;
};

// The imported drawings of a project.
class CImportedObjectArray : public CRObAr
{
public:
    CImportedObjectArray() = default;
};
