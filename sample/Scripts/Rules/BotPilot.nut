// Runs and flies a bot's trooper along a route. The navigation mesh covers the air, so a route is the way of the body's
// centre, as points a metre apart.

const BODY_CENTRE = 1.0; // m above the feet
const POINT_REACH = 1.5; // m
const GOAL_REACH = 0.6;  // m
const TAKE_OFF = 0.7;    // m: a point so much higher is flown to
const HELD_UP = 0.05;    // m between two calls of Steer
const DETOUR = 0.65;     // m
const DETOUR_TIME = 200; // ms
const EAGERNESS = 4.0;   // The wanted speed in m/s, for each metre to go.

class BotPilot {
    navigation = null;
    scratch = null;
    next = 0; // The index of the point after this one:
    x = 0.0;
    z = 0.0;
    count = 0;
    arrived = true;
    lastX = 0.0;
    detourEnd = 0;
    heading = 1.0; // Below 0 for the left.

    constructor(pooled) {
        navigation = pooled;
        scratch = Vector();
    }

    function HasArrived() { return arrived; }

    // To where the feet shall be, or as near to it as the mesh goes. False if either end is off the mesh.
    function SetCourse(trooper, goalX, goalZ) {
        if (!navigation.FindPath(Vector(trooper.x, 0, trooper.z + BODY_CENTRE), Vector(goalX, 0, goalZ + BODY_CENTRE)))
            return false;
        next = 0;
        count = navigation.GetPathPointCount();
        arrived = count == 0;
        if (!arrived)
            TakeNextPoint();
        return true;
    }

    // A short hop, which gets a trooper back onto the mesh.
    function Wander(trooper) {
        next = count = 0;
        arrived = false;
        x = trooper.x + Scatter(4.0);
        z = trooper.z + Scatter(2.0);
    }

    function TakeNextPoint() {
        navigation.GetPathPoint(next++, scratch);
        local point = scratch.Get();
        x = point[0];
        z = point[2] - BODY_CENTRE;
    }

    function Steer(trooper) {
        while (next < count && Hypot(x - trooper.x, z - trooper.z) < POINT_REACH)
            TakeNextPoint();
        local dx = x - trooper.x, dz = z - trooper.z;
        arrived = Hypot(dx, dz) < GOAL_REACH;

        // A route passes closer to an edge than a trooper can, so one that is held up tries higher or lower.
        if (fabs(dx) > GOAL_REACH && fabs(trooper.x - lastX) < HELD_UP)
            detourEnd = now + DETOUR_TIME;
        if (now < detourEnd)
            dz += dz > -GOAL_REACH / 2 ? DETOUR : -DETOUR;
        lastX = trooper.x;

        // On the ground a key sets the speed; in the air it only pushes.
        local character = trooper.character;
        local grounded = character.OnGround(), velocity = character.GetVelocity().Get();
        local push = grounded ? dx * EAGERNESS : dx * EAGERNESS - velocity[0];
        local keys = push > 1.0 ? character.MOVE_RIGHT : push < -1.0 ? character.MOVE_LEFT : 0;
        if (grounded ? dz > TAKE_OFF : velocity[2] < dz * EAGERNESS - 1.0)
            keys = keys | character.MOVE_FLY;
        character.SetMovementDirection(keys);
        if (fabs(dx) > GOAL_REACH)
            heading = dx;
    }
}
