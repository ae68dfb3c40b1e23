/* Portfolio exports called as a Visual Basic host binds them. */
#include "host_support.h"

/* Checks ten portfolio exports on two- and three-asset problems with known solutions and returns
   the number of failures. One flat array carries the inputs of most calls, and w receives the
   weights of each, so results are compared before the next call overwrites them. The target inside
   the array is changed halfway: calls above that assignment rely on 3/40, calls below it on 1/8,
   and moving a call across it changes its answer. */
typedef int16_t(__stdcall *weights_fn)(const double *, double *, int16_t);
typedef double(__stdcall *variance_fn)(const double *, int16_t);
typedef int16_t(__stdcall *restricted_fn)(const double *, double *, int16_t, int16_t, int16_t);
typedef int16_t(__stdcall *general_fn)(const double *, double *, int16_t, double);
typedef int16_t(__stdcall *two_count_fn)(const double *, double *, int16_t, int16_t);

int calls_portfolio(HMODULE dll) {
  int failures = 0;
  weights_fn wssn = (weights_fn)host_bind(dll, "vbWSSN");
  variance_fn vssn = (variance_fn)host_bind(dll, "vbVSSN");
  restricted_fn wrssn = (restricted_fn)host_bind(dll, "vbWRSSN");
  general_fn general = (general_fn)host_bind(dll, "WGeneralSSN");
  two_count_fn qrmln = (two_count_fn)host_bind(dll, "vbQRMLN");
  weights_fn wssa = (weights_fn)host_bind(dll, "vbWSSA");
  variance_fn vssa = (variance_fn)host_bind(dll, "vbVSSA");
  restricted_fn wrssa = (restricted_fn)host_bind(dll, "vbWRSSA");
  two_count_fn wrml1 = (two_count_fn)host_bind(dll, "vbWRML1");
  two_count_fn nearest_n = (two_count_fn)host_bind(dll, "WNearestN");
  if (!wssn || !vssn || !wrssn || !general || !qrmln || !wssa || !vssa || !wrssa || !wrml1 || !nearest_n) return 1;

  /* Means 0.05 and 0.10, covariance (0.04, 0.01; 0.01, 0.09), target 3/40: weights (0.5, 0.5). */
  double array[13] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09, 3.0 / 40, 0, 1, 2.0, 1, 0, 0.4};
  /* Three slots are needed only by the last call, which has three assets; the 7s match none of the
     expected weights. */
  double w[3] = {7, 7, 7}, v = 0;
  int16_t status = 0;
  /* For two assets the array holds two means, four covariances and the target at index 6. Equal
     weights give 0.5 * 0.05 + 0.5 * 0.10 = 0.075, which is 3/40. */
  HOST_CALL_BALANCED(failures, "vbWSSN", status = wssn(array, w, 2));
  failures += host_expect_near("vbWSSN status", status, 1, 0);
  failures += host_expect_near("vbWSSN w1", w[0], 0.5, 1e-12);
  failures += host_expect_near("vbWSSN w2", w[1], 0.5, 1e-12);
  HOST_CALL_BALANCED(failures, "vbVSSN", v = vssn(array, 2));
  /* 0.25 * 0.04 + 2 * 0.25 * 0.01 + 0.25 * 0.09 = 0.0375. */
  failures += host_expect_near("vbVSSN", v, 0.0375, 1e-12);
  /* The second inequality, x1 <= 0.4, leaves no solution: weights 0, result 1. */
  HOST_CALL_BALANCED(failures, "vbWRSSN", status = wrssn(array, w, 2, 0, 2));
  /* The status is 1 even without a solution, so a caller recognises that case by the zero weights.
     The target alone forces x1 = 0.5, above the 0.4 limit. */
  failures += host_expect_near("vbWRSSN status", status, 1, 0);
  failures += host_expect_near("vbWRSSN w1", w[0], 0.0, 0);
  /* Risk aversion 1: equal marginal returns 0.05 - (0.04 x1 + 0.01 x2) = 0.10 - (0.01 x1 + 0.09 x2)
     with x2 = 1 - x1 give 0.11 x1 = 0.03, an interior optimum. */
  HOST_CALL_BALANCED(failures, "WGeneralSSN", status = general(array, w, 2, 1.0));
  /* These weights have a mean of about 0.086, not 3/40, so the target in the array does not bind
     here. */
  failures += host_expect_near("WGeneralSSN w1", w[0], 3.0 / 11, 1e-12);
  /* x1 + x2 = 3 alone: (1.5, 1.5). */
  const double three[3] = {1, 1, 3};
  HOST_CALL_BALANCED(failures, "vbQRMLN", status = qrmln(three, w, 2, 1));
  failures += host_expect_near("vbQRMLN w2", w[1], 1.5, 1e-12);
  /* Closed form with target 1/8: (-0.5, 1.5); the unread fifth argument changes nothing. */
  array[6] = 1.0 / 8;
  /* 0.05 x1 + 0.10 x2 = 0.125 with x1 + x2 = 1 gives x2 = 1.5 and x1 = -0.5, so a negative weight
     is a valid result here. */
  HOST_CALL_BALANCED(failures, "vbWSSA", status = wssa(array, w, 2));
  failures += host_expect_near("vbWSSA status", status, 1, 0);
  failures += host_expect_near("vbWSSA w1", w[0], -0.5, 1e-12);
  HOST_CALL_BALANCED(failures, "vbWRSSA", status = wrssa(array, w, 2, 0, -7));
  failures += host_expect_near("vbWRSSA w2", w[1], 1.5, 1e-12);
  HOST_CALL_BALANCED(failures, "vbVSSA", v = vssa(array, 2));
  /* The middle term is negative because the weights have opposite signs: 2 * (-0.5) * 1.5 * 0.01. */
  failures += host_expect_near("vbVSSA", v, 0.25 * 0.04 - 2 * 0.75 * 0.01 + 2.25 * 0.09, 1e-12);
  HOST_CALL_BALANCED(failures, "vbWRML1", status = wrml1(three, w, 2, 1));
  /* The same single constraint gave 1.5 through vbQRMLN; the two exports pick different solutions
     and cannot stand in for each other. */
  failures += host_expect_near("vbWRML1 w2", w[1], 2.0, 1e-12);
  /* Attributes (1, 2, 4), target 5: nearest asset 3 mixed with the farthest, 1. */
  const double attributes[4] = {1, 2, 4, 5};
  HOST_CALL_BALANCED(failures, "WNearestN", status = nearest_n(attributes, w, 3, 1));
  /* The mix must sum to 1 and reach the target: -1/3 * 1 + 4/3 * 4 = 5. */
  failures += host_expect_near("WNearestN w1", w[0], -1.0 / 3, 1e-12);
  failures += host_expect_near("WNearestN w3", w[2], 4.0 / 3, 1e-12);
  return failures;
}
