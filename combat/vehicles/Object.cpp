/*
 * Finds parts by name: a class's table turns the name into an index, which picks from the matrix
 * or mesh list that the class has filled.
 */
#include "combat/vehicles/Object.h"

#include <cassert>

Object::~Object() = default;

void Object::Release() {
    // From here on GetWorldMatrix has no element 0 to return, so it must not be called.
    matrices_.clear();
    meshes_.clear();
}

const plat::Matrix& Object::GetWorldMatrix() const {
    assert(!matrices_.empty() && "an object's class makes its part matrices in its constructor");
    return matrices_[0];
}

plat::Matrix& Object::GetWorldMatrix() {
    assert(!matrices_.empty() && "an object's class makes its part matrices in its constructor");
    return matrices_[0];
}

namespace {

template <typename T>
T* ElementByName(std::vector<T>& list, const PartTable& table, const std::string& part) {
    const auto found = table.find(part);
    const std::size_t index = found == table.end() ? 0 : found->second;
    // The pointer leads into the vector itself, so resizing or clearing the list invalidates it.
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

plat::Matrix* Object::MatrixByName(const PartTable& table, const std::string& part) {
    return ElementByName(matrices_, table, part);
}

Mesh* Object::MeshByName(const PartTable& table, const std::string& part) {
    Mesh** slot = ElementByName(meshes_, table, part);
    return slot ? *slot : nullptr;
}
