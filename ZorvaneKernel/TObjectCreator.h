// TObjectCreator: the creator of a default-constructible class T.
//
// Create() makes the object with std::make_shared, in one block with its shared
// count, so the object's enable_shared_from_this part is set. Base is the creator
// interface it implements (AObjectCreator unless a library adds its own layer).
#pragma once

#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"

#include <memory>

namespace Zorvane
{

template <class T, class Base = AObjectCreator>
class TObjectCreator : public Base
{
public:
    std::shared_ptr<AObject> Create() override { return std::make_shared<T>(); }
};

}  // namespace Zorvane
