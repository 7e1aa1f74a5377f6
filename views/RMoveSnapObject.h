// Drag feedback for moving one object: the object being dragged.
#pragma once

class CRObject;

class CRMoveSnapObject
{
public:
    explicit CRMoveSnapObject(CRObject* pObject) : m_pObject(pObject) {}
    virtual ~CRMoveSnapObject() = default;

    CRObject* pGetObject() const { return m_pObject; }

private:
    CRObject* m_pObject;
};
