/*
 * Chooses between a slot's three pictures by customer id; customer 0 and any id other than 1 or 2
 * get Image_1.
 */
#include "Entity/RoleSpine.h"

const std::string& RoleSpine::imageForRole(int roleId) const {
    switch (roleId) {
    case 1:
        return Image_2;
    case 2:
        return Image_3;
    default:
        return Image_1;
    }
}
