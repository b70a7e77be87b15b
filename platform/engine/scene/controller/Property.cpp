#include "platform/engine/scene/controller/Property.h"

#include "platform/engine/base/Packer.h"

namespace C4 {

void Property::Pack(Packer& packer) const {
    packer(uint32_t{0});
}

void Property::Unpack(Unpacker& unpacker) {
    unpacker.Get<uint32_t>();
}

} // namespace C4
