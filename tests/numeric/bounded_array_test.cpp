#include "numeric/bounded_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace quendar;

TEST(BoundedArray, VectorsIndexTheirWholeRange) {
  // Bounds 1..n and 0..n-1 of each element type: write every index, read it back.
  for (int32_t nl : {0, 1, 5}) {
    const int32_t nh = nl + 9;
    double *d = dvector(nl, nh);
    int32_t *iv = ivector(nl, nh);
    float *f = vector(nl, nh);
    ASSERT_TRUE(d && iv && f);
    for (int32_t i = nl; i <= nh; ++i) d[i] = 0.5 * i, iv[i] = 3 * i, f[i] = 0.25f * i;
    for (int32_t i = nl; i <= nh; ++i) {
      EXPECT_EQ(d[i], 0.5 * i);
      EXPECT_EQ(iv[i], 3 * i);
      EXPECT_EQ(f[i], 0.25f * i);
    }
    release_dvector(d, nl, nh);
    release_ivector(iv, nl, nh);
    release_vector(f, nl, nh);
  }
}

TEST(BoundedArray, EmptyHandlesAreValidAndReleased) {
  double *d = dvector(1, 0);
  double *d0 = dvector(0, -1);
  double **m = dmatrix(1, 0, 1, 3);
  double **rows_without_columns = dmatrix(1, 2, 1, 0);
  EXPECT_TRUE(d && d0 && m && rows_without_columns);
  release_dvector(d, 1, 0);
  release_dvector(d0, 0, -1);
  release_dmatrix(m, 1, 0, 1, 3);
  release_dmatrix(rows_without_columns, 1, 2, 1, 0);
}

TEST(BoundedArray, ImpossibleRangesFailWithTheirText) {
  const struct {
    int32_t nl, nh;
  } bad[] = {{1, -1}, {5, 2}, {-1, 3}, {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto &b : bad) {
    fail_allocation_after(-1);  // clears the last text without arming
    EXPECT_EQ(dvector(b.nl, b.nh), nullptr) << b.nl << " " << b.nh;
    EXPECT_STREQ(last_allocation_failure(), "allocation failure in dvector()");
    EXPECT_EQ(ivector(b.nl, b.nh), nullptr);
    EXPECT_STREQ(last_allocation_failure(), "allocation failure in ivector()");
    EXPECT_EQ(vector(b.nl, b.nh), nullptr);
    EXPECT_STREQ(last_allocation_failure(), "allocation failure in vector()");
  }
  // A bad row range fails at the table; a bad column range at the first row.
  fail_allocation_after(-1);
  EXPECT_EQ(dmatrix(2, 0, 1, 2), nullptr);
  EXPECT_EQ(last_allocation_failure(), nullptr);  // dmatrix hands over no text for its table
  EXPECT_EQ(dmatrix(1, 2, 3, 1), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure 2 in dmatrix()");
  EXPECT_EQ(imatrix(-1, 2, 1, 2), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure 1 in imatrix()");
  EXPECT_EQ(matrix(1, 2, 1, -1), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure 2 in matrix()");
}

TEST(BoundedArray, SizesBeyondTheAddressSpaceFail) {
  // Only a 32-bit build can ask for more bytes than it can address with int32 bounds.
  if (sizeof(void *) > 4) GTEST_SKIP() << "int32 bounds cannot overflow a 64-bit size";
  fail_allocation_after(-1);
  EXPECT_EQ(dvector(0, INT32_MAX), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in dvector()");
  EXPECT_EQ(dmatrix(1, 2, 0, INT32_MAX - 1), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure 2 in dmatrix()");
}

TEST(BoundedArray, MatrixRowsAreSeparateBlocks) {
  double **m = dmatrix(1, 3, 1, 2);
  ASSERT_NE(m, nullptr);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 2; ++j) m[i][j] = 10 * i + j;
  EXPECT_EQ(m[3][2], 32.0);  // the last element of the third row
  EXPECT_NE(&m[2][2] + 1, &m[3][1]);
  release_dmatrix(m, 1, 3, 1, 2);

  int32_t **im = imatrix(0, 1, 0, 2);
  float **fm = matrix(2, 4, 3, 5);
  ASSERT_TRUE(im && fm);
  im[1][2] = 7;
  fm[4][5] = 1.5f;
  fm[2][3] = 2.5f;
  EXPECT_EQ(im[1][2], 7);
  EXPECT_EQ(fm[4][5] + fm[2][3], 4.0f);
  release_imatrix(im, 0, 1, 0, 2);
  release_matrix(fm, 2, 4, 3, 5);
}

TEST(BoundedArray, EveryFailedAllocationReleasesWhatItHad) {
  // Fail the table, then each of the three rows in turn: null handle, its text, no leak.
  const char *dtexts[] = {nullptr, "allocation failure 2 in dmatrix()", "allocation failure 2 in dmatrix()",
                          "allocation failure 2 in dmatrix()"};
  const char *ftexts[] = {"allocation failure 1 in matrix()", "allocation failure 2 in matrix()",
                          "allocation failure 2 in matrix()", "allocation failure 2 in matrix()"};
  const char *itexts[] = {"allocation failure 1 in imatrix()", "allocation failure 2 in imatrix()",
                          "allocation failure 2 in imatrix()", "allocation failure 2 in imatrix()"};
  for (int32_t k = 0; k < 4; ++k) {
    fail_allocation_after(k);
    EXPECT_EQ(dmatrix(1, 3, 1, 2), nullptr);
    EXPECT_FALSE(disarm_allocation_failure());
    if (dtexts[k]) {
      EXPECT_STREQ(last_allocation_failure(), dtexts[k]);
    } else {
      EXPECT_EQ(last_allocation_failure(), nullptr);
    }
    fail_allocation_after(k);
    EXPECT_EQ(matrix(1, 3, 1, 2), nullptr);
    EXPECT_STREQ(last_allocation_failure(), ftexts[k]);
    fail_allocation_after(k);
    EXPECT_EQ(imatrix(1, 3, 1, 2), nullptr);
    EXPECT_STREQ(last_allocation_failure(), itexts[k]);
  }
  disarm_allocation_failure();
  // Four allocations make the matrix: a hook set beyond them does not fire.
  fail_allocation_after(4);
  double **m = dmatrix(1, 3, 1, 2);
  EXPECT_NE(m, nullptr);
  EXPECT_TRUE(disarm_allocation_failure());
  release_dmatrix(m, 1, 3, 1, 2);

  // A vector's one block.
  fail_allocation_after(0);
  EXPECT_EQ(dvector(1, 4), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in dvector()");
  fail_allocation_after(0);
  EXPECT_EQ(ivector(1, 4), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in ivector()");
  fail_allocation_after(0);
  EXPECT_EQ(vector(1, 4), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in vector()");
}

TEST(BoundedArray, SubmatrixViewsTheSourceRows) {
  float **a = matrix(1, 3, 1, 3);
  ASSERT_NE(a, nullptr);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) a[i][j] = static_cast<float>(10 * i + j);
  // Rows 2..3, columns from 2, re-indexed from 1: view (1, 1) is source (2, 2).
  float **v = submatrix(a, 2, 3, 2, 3, 1, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[1][1], 22.0f);
  EXPECT_EQ(v[1][2], 23.0f);
  EXPECT_EQ(v[2][1], 32.0f);
  EXPECT_EQ(v[2][2], 33.0f);
  v[2][2] = -1.0f;  // the view writes through to the source
  EXPECT_EQ(a[3][3], -1.0f);
  release_submatrix(v, 1, 2, 1, 2);
  EXPECT_EQ(a[2][2], 22.0f);  // the source stays intact after the view is released
  // A new column bound above the old one would start a view row before its source row.
  fail_allocation_after(-1);
  EXPECT_EQ(submatrix(a, 1, 3, 1, 3, 1, 2), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in submatrix()");
  fail_allocation_after(0);
  EXPECT_EQ(submatrix(a, 1, 3, 1, 3, 1, 1), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in submatrix()");
  release_matrix(a, 1, 3, 1, 3);
}

TEST(BoundedArray, ConvertMatrixViewsARowMajorBlock) {
  float block[6] = {1, 2, 3, 4, 5, 6};
  // Rows 1..2 of columns 0..2: element (2, 0) is the fourth value.
  float **v = convert_matrix(block, 1, 2, 0, 2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[2][0], 4.0f);
  EXPECT_EQ(v[1][2], 3.0f);
  EXPECT_EQ(v[2][2], 6.0f);
  release_convert_matrix(v, 1, 2, 0, 2);
  EXPECT_EQ(block[5], 6.0f);
  // Columns from 1 would need a first-row handle before the block: refused.
  fail_allocation_after(-1);
  EXPECT_EQ(convert_matrix(block, 1, 2, 1, 3), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in convert_matrix()");
  EXPECT_EQ(convert_matrix(nullptr, 1, 2, 0, 2), nullptr);
  fail_allocation_after(0);
  EXPECT_EQ(convert_matrix(block, 1, 2, 0, 2), nullptr);
  EXPECT_STREQ(last_allocation_failure(), "allocation failure in convert_matrix()");
}

TEST(BoundedArray, ReleasesAcceptNullHandles) {
  release_dvector(nullptr, 1, 3);
  release_dmatrix(nullptr, 1, 3, 1, 3);
  release_submatrix(nullptr, 1, 3, 1, 3);
}

}  // namespace
