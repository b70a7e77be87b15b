#include "platform/engine/scene/controller/Registration.h"

#include "platform/engine/scene/controller/Controller.h"
#include "platform/engine/scene/controller/Property.h"

namespace C4 {

template <class Product>
Registration<Product>::Registration(Type type, std::string_view name, Factory factory, NodeTest validNode)
    : type_(type), name_(name), factory_(std::move(factory)), validNode_(std::move(validNode)) {
    GetAll().Prepend(this);
}

template <class Product>
const Registration<Product>* Registration<Product>::Find(Type type) {
    for (const Registration& registration : GetAll()) {
        if (registration.type_ == type) {
            return &registration;
        }
    }
    return nullptr;
}

template <class Product>
List<Registration<Product>>& Registration<Product>::GetAll() {
    static List<Registration> all;
    return all;
}

template class Registration<Controller>;
template class Registration<Property>;

} // namespace C4
