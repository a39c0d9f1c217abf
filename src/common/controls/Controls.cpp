// The widget helpers of the common services.
